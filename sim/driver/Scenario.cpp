/*
 * Turns scenario text into calls on the transport, line by line, stopping at the first line that
 * fails. Each line is split into words, and Runner picks the action by the first word. Runner
 * remembers the camera added last, and property, values, event and picture lines act on that one,
 * so a camera line has to come before them. Quoted words keep a leading quote mark on their way
 * through, which is how the later steps tell a text from a number.
 */
#include "sim/driver/Scenario.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "sim/driver/SimTransport.h"
#include "sim/model/CameraModel.h"
#include "sim/ptp/PtpCodes.h"

namespace ov::sim {

namespace {

// Splits a line into words; a word in double quotes may hold spaces.
std::vector<std::string> Words(const std::string& line) {
    // The line `property 0x10 "a b" # note` gives three words: `property`, `0x10` and `"a b`, the
    // last with its opening quote kept and its closing quote dropped.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # starts a remark only where a word would begin; inside a word, as in `a#b`, it is an
        // ordinary character.
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') w.push_back(line[i++]);
            // Steps over the closing quote. If the quote was left open, the text runs to the end
            // of the line and this moves past it, which the loop's `<` test handles.
            ++i;
            out.push_back("\"" + w);  // marks a text
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w.push_back(line[i++]);
            out.push_back(w);
        }
    }
    return out;
}

// Accepts a word only if the whole of it is a number. Base 0 lets the prefix decide: `0x10` is 16,
// `010` is 8 and `12a` is refused. A marked text is refused even when it holds digits.
bool Number(const std::string& w, std::int64_t& v) {
    if (w.empty() || w[0] == '"') return false;
    char* end = nullptr;
    v = std::strtoll(w.c_str(), &end, 0);
    return end && *end == 0;
}

// Opened as binary so that picture bytes arrive unchanged on Windows. An empty file counts as read
// and leaves `out` empty.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// Lives for one scenario run and carries the current camera from line to line.
class Runner {
public:
    explicit Runner(SimTransport& t) : t_(t) {}

    // Expects at least one word, which RunScenario ensures by skipping empty lines. On failure
    // `err` holds the reason, without the line number.
    bool Line(const std::vector<std::string>& w, std::string& err) {
        const std::string& cmd = w[0];
        // Handled ahead of the camera check because the size belongs to the transport, not to a
        // camera.
        if (cmd == "maxtransfer") {
            std::int64_t n;
            if (w.size() != 2 || !Number(w[1], n) || n < 0) return Bad(err, "maxtransfer <bytes>");
            t_.SetMaxTransferSize(static_cast<std::uint32_t>(n));
            return true;
        }
        if (cmd == "camera") {
            // Becomes the target of the lines that follow, so several cameras are set up one after
            // the other, each with its own lines below it.
            device_ = t_.AddCamera(w.size() > 1 ? w[1] : "");
            return device_ ? true : Bad(err, "unknown camera model");
        }
        if (!device_) return Bad(err, "no camera yet");
        if (cmd == "property") return Property(w, err);
        if (cmd == "values") return Values(w, err);
        if (cmd == "event") return Event(w, err);
        if (cmd == "picture") return Picture(w, err);
        return Bad(err, "unknown line '" + cmd + "'");
    }

private:
    // Returns false so that a caller can set the reason and leave in one statement.
    static bool Bad(std::string& err, const std::string& what) {
        err = what;
        return false;
    }

    bool Property(const std::vector<std::string>& w, std::string& err) {
        std::int64_t code, v;
        if (w.size() != 3 || !Number(w[1], code)) return Bad(err, "property <code> <value>");
        PropValue value;
        // The mark decides the type: `5` sets the number 5, `"5"` the text 5. Indexing the first
        // character is fine because Words gives no empty word; even `""` leaves the mark.
        if (w[2][0] == '"')
            value = PropValue::Text(w[2].substr(1));
        else if (Number(w[2], v))
            value = PropValue::Num(v);
        else
            return Bad(err, "property value");
        bool ok = t_.WithCamera(
            device_, [&](SimCamera& c) { return c.SetInitialProperty(static_cast<std::uint16_t>(code), value); });
        return ok ? true : Bad(err, "camera has no such property");
    }

    // Gives the property the list of values it may take. Numbers and texts are told apart word by
    // word, and the camera is touched only once the whole list has parsed.
    bool Values(const std::vector<std::string>& w, std::string& err) {
        std::int64_t code, v;
        if (w.size() < 3 || !Number(w[1], code)) return Bad(err, "values <code> <value> ...");
        std::vector<PropValue> values;
        for (std::size_t i = 2; i < w.size(); ++i) {
            if (w[i][0] == '"')
                values.push_back(PropValue::Text(w[i].substr(1)));
            else if (Number(w[i], v))
                values.push_back(PropValue::Num(v));
            else
                return Bad(err, "value");
        }
        bool ok = t_.WithCamera(device_, [&](SimCamera& c) {
            bool r = c.ChangePropertyForm(static_cast<std::uint16_t>(code), values);
            c.TakeEvents(static_cast<std::size_t>(-1));  // the starting state announces nothing
            return r;
        });
        return ok ? true : Bad(err, "values do not fit the property");
    }

    bool Event(const std::vector<std::string>& w, std::string& err) {
        std::int64_t v;
        EventRecord e;
        // Seven words are the keyword, the code and at most five parameters.
        if (w.size() < 2 || w.size() > 7 || !Number(w[1], v)) return Bad(err, "event <code> [parameters]");
        e.code = static_cast<std::uint16_t>(v);
        for (std::size_t i = 2; i < w.size(); ++i) {
            if (!Number(w[i], v)) return Bad(err, "event parameter");
            e.params.push_back(static_cast<std::uint32_t>(v));
        }
        return t_.WithCamera(device_, [&](SimCamera& c) {
            c.QueueEvent(e);
            return true;
        });
    }

    // Keys may come in any order, and a repeated key overrides the earlier one. The object is
    // collected first and added at the end, so a bad key leaves the camera unchanged.
    bool Picture(const std::vector<std::string>& w, std::string& err) {
        CameraObject o;
        std::uint32_t handleClass = 5;
        std::uint16_t event = 0;
        for (std::size_t i = 1; i < w.size(); ++i) {
            // Splits at the first equals sign, so a value may contain more of them: `file=a=b.jpg`
            // reads the file `a=b.jpg`.
            auto eq = w[i].find('=');
            if (eq == std::string::npos) return Bad(err, "picture key=value ...");
            std::string key = w[i].substr(0, eq), val = w[i].substr(eq + 1);
            if (!val.empty() && val[0] == '"') val.erase(0, 1);
            std::int64_t n = 0;
            // Parsed ahead of the key tests, but it matters only after the name, date, file and
            // thumb branches, whose values need not be numbers.
            bool isNum = Number(val, n);
            if (key == "name")
                o.fileName = val;
            else if (key == "date")
                o.captureDate = val;
            else if (key == "file") {
                if (!ReadFile(val, o.data)) return Bad(err, "cannot read " + val);
            } else if (key == "thumb") {
                if (!ReadFile(val, o.thumb)) return Bad(err, "cannot read " + val);
            } else if (!isNum)
                return Bad(err, "picture " + key + " needs a number");
            else if (key == "handle")
                o.handle = static_cast<std::uint32_t>(n);
            else if (key == "class")
                handleClass = static_cast<std::uint32_t>(n);
            else if (key == "width")
                o.width = static_cast<std::uint32_t>(n);
            else if (key == "height")
                o.height = static_cast<std::uint32_t>(n);
            else if (key == "size")
                o.size = static_cast<std::uint64_t>(n);
            else if (key == "format")
                o.format = static_cast<std::uint16_t>(n);
            else if (key == "storage")
                o.storageId = static_cast<std::uint32_t>(n);
            else if (key == "event")
                event = static_cast<std::uint16_t>(n);
            else if (key == "protected")
                o.deleteRefused = n != 0;
            else if (key == "nothumb")
                o.noThumbnail = n != 0;
            else
                return Bad(err, "unknown picture key " + key);
        }
        bool ok = t_.WithCamera(device_, [&](SimCamera& c) {
            // Done last because both the handle and class keys must have been read. A handle of 0,
            // or none, takes the next one of the class.
            if (o.handle == 0) o.handle = c.NextHandle(handleClass);
            std::uint32_t h = c.AddObject(std::move(o));
            if (h && event) c.QueueEvent({event, {h}});
            return h != 0;
        });
        return ok ? true : Bad(err, "picture handle taken");
    }

    SimTransport& t_;
    std::uint32_t device_ = 0;
};

}  // namespace

bool RunScenario(SimTransport& transport, const std::string& text, std::string& error) {
    Runner runner(transport);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts blank lines and remarks too, so the number in the error matches what an editor
        // shows.
        ++number;
        auto w = Words(line);
        if (w.empty()) continue;
        std::string err;
        if (!runner.Line(w, err)) {
            error = "line " + std::to_string(number) + ": " + err;
            return false;
        }
    }
    return true;
}

// Windows line ends survive the binary read, but Words treats the carriage return as a blank.
bool RunScenarioFile(SimTransport& transport, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    return RunScenario(transport, std::string(bytes.begin(), bytes.end()), error);
}

}  // namespace ov::sim
