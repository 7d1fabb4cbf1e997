#!/usr/bin/env python3
"""Writes the fuzzers' seed inputs: small, valid examples of each PTP layout the parsers read, and of the
operation scripts the harnesses take. Run from anywhere; it rewrites fuzz/seeds/<harness>/."""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
JPEG_FIXTURES = os.path.join(ROOT, "tests", "device", "jpeg", "fixtures")


def u8(v): return struct.pack("<B", v)
def u16(v): return struct.pack("<H", v)
def u32(v): return struct.pack("<I", v & 0xFFFFFFFF)


def ptp_string(text):
    """A PTP string: a count byte (terminator included), then UTF-16LE units and a NUL."""
    if not text:
        return u8(0)
    return u8(len(text) + 1) + text.encode("utf-16-le") + b"\0\0"


def u16_array(values): return u32(len(values)) + b"".join(u16(v) for v in values)


def write(harness, name, data):
    folder = os.path.join(HERE, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def camera_answer(data):
    """What the scripted camera sends: result byte 0 (success), a length, the bytes."""
    return u8(0) + u16(len(data)) + data


def property_access():
    # Sensitivity (index 4, 0xD0B4, UINT32): an enumeration read with its DevicePropDesc.
    isos = [100, 200, 400, 800, 1600]
    desc = u16(0xD0B4) + u16(0x0006) + u8(1) + u32(400) + u32(400) + u8(2) + u16(len(isos))
    desc += b"".join(u32(v) for v in isos)
    write("property_access", "enum_sensitivity", u8(0) + u16(4) + u8(1) + camera_answer(desc))
    # Compression (index 2, 0x5004, UINT8): a bare value.
    write("property_access", "value_compression", u8(0) + u16(2) + u8(1) + camera_answer(u8(2)))
    # BurstNumber (index 176, 0x5018, UINT16): a value read with a range description.
    desc = u16(0x5018) + u16(0x0004) + u8(1) + u16(1) + u16(3) + u8(1) + u16(1) + u16(100) + u16(1)
    write("property_access", "range_burst", u8(0) + u16(176) + u8(1) + camera_answer(desc))
    # WBPresetName1 (index 25, 0xD021, string): a bare PTP string.
    write("property_access", "string_preset", u8(0) + u16(25) + u8(1) + camera_answer(ptp_string("PRESET1")))
    # A set of Sensitivity to 400: the description as the device control fills it, the camera accepts.
    record = bytearray(1136)
    struct.pack_into("<HH", record, 0, 4, 1)
    struct.pack_into("<i", record, 8, 400)
    write("property_access", "set_sensitivity", u8(1) + u16(4) + u8(1) + bytes(record) + u8(0))


def device_info_codes(operations, events, properties):
    """A DeviceInfo dataset up to its strings: versions, extension, mode, then the lists of codes."""
    data = u16(100) + u32(0x0000000A) + u16(100) + ptp_string("maker: 1.0") + u16(0)
    data += u16_array(operations) + u16_array(events) + u16_array(properties)
    return data + u16_array([0x3801]) + u16_array([0x3801, 0x3000])


def device_info():
    data = device_info_codes([0x1001, 0x1002, 0x1003, 0x1008, 0x1014, 0x1015, 0x1016, 0x90C2, 0x941C, 0x9400],
                             [0x4002, 0x4006, 0xC001, 0xC101], [0x5003, 0x5004, 0xD0B4])
    data += ptp_string("Orvel") + ptp_string("PLOVR") + ptp_string("1.00") + ptp_string("0001")
    write("device_info", "camera", data)
    write("device_info", "no_strings", data[:40])


def object_info():
    data = u32(0x00010001) + u16(0x3801) + u16(0) + u32(1000000) + u16(0x3808) + u32(5000)
    data += u32(160) + u32(120) + u32(6000) + u32(4000) + u32(24) + u32(0) + u16(0) + u32(0) + u32(0)
    data += ptp_string("DSC_0001.JPG") + ptp_string("20240305T102030") + ptp_string("") + ptp_string("")
    write("object_info", "picture", data)
    write("object_info", "cut_in_name", data[:60])


def event_dataset():
    records = [(0xC001, [0x28000001]), (0x4006, [0x5004]), (0x400D, []), (0xC105, [2, 7]), (0x4002, [0x58000002])]
    data = u32(len(records))
    for code, params in records:
        data += u16(code) + u16(len(params)) + b"".join(u32(p) for p in params)
    write("event_dataset", "mixed", data)
    write("event_dataset", "empty", u32(0))


def session_events():
    # Operation 9: a burst; its kind bit 1 = added objects, class bit 1 = class 11, then the count.
    burst = u8(9) + u8(1) + u8(1) + u16(1100)
    # Operation 2: by priority; kind 9 (recording ended) releases the held records.
    release = u8(2) + u8(9) + u8(3) + u8(0) + u8(0)
    write("session_events", "burst_then_release", burst + release)
    # Defer on, new objects held, a property change, a split release by kind 14, takes.
    script = u8(7) + u8(1)
    for n in range(4):
        script += u8(2) + u8(1) + u8(n * 4) + u8(0) + u8(0)
    script += u8(1) + u8(3) + u8(9) + u8(0) + u8(0)
    script += u8(8) + u8(14) + u8(1) + u8(0) + u8(0) + u8(0) + u8(1) + u8(0) + u8(0)
    script += u8(3) + u8(0) + u8(3) + u8(0)
    write("session_events", "defer_and_release", script)
    # A burst of property changes past the limit, then a front insertion.
    write("session_events", "property_flood", u8(10) + u16(1100) + u8(0) + u8(5) + u8(5) + u8(0) + u8(0))


def jpeg_files(harness, names):
    for name in names:
        shutil.copyfile(os.path.join(JPEG_FIXTURES, name), os.path.join(HERE, harness, name))


def thumbnail_jpeg():
    os.makedirs(os.path.join(HERE, "thumbnail_jpeg"), exist_ok=True)
    jpeg_files("thumbnail_jpeg", ["c12_16x16.jpg", "grey_restart_40x24.jpg", "c422_odd_37x29.jpg",
                                  "direct_40x32.jpg", "c420_restart_80x60.jpg"])


def jpeg_extent():
    os.makedirs(os.path.join(HERE, "jpeg_extent"), exist_ok=True)
    jpeg_files("jpeg_extent", ["c12_16x16.jpg", "grey_restart_40x24.jpg"])
    with open(os.path.join(JPEG_FIXTURES, "c12_16x16.jpg"), "rb") as f:
        write("jpeg_extent", "stale_tail", f.read() + b"\xFF\xD8\x00\x11" * 8)


def liveview_picture():
    with open(os.path.join(JPEG_FIXTURES, "c12_16x16.jpg"), "rb") as f:
        jpeg = f.read()
    header = u8(0) + u8(1) + u16(0) + u32(0) + struct.pack(">I", 12)
    write("liveview_picture", "camera_header", header + jpeg)
    # Shapes first: a 8x6 picture with 24-byte rows into a 10x4 frame with 32-byte rows; pixels behind.
    shapes = u8(8) + u8(6) + u16(24) + u8(10) + u8(4) + u16(32) + u16(128)
    write("liveview_picture", "crop_and_centre", shapes + bytes(range(144)) + b"\xFF\xD8")


def vendor_data():
    camera = u8(0) + u8(0)
    style = bytearray(614)
    style[35] = 1
    # Command 0 (picture style), length 614, a buffer, session 1, get, item 1, param 0, param 0, a camera.
    record = u8(0) + u16(614) + u8(1) + u8(1) + u8(0) + u32(1) + u32(0) + u8(0) + u8(1)
    write("vendor_data", "picture_style_long", record + camera + u16(614) + bytes(style))
    style = bytearray(36)
    write("vendor_data", "picture_style_short", record + camera + u16(36) + bytes(style))
    # Command 4 (flash-unit attribute value), get of p2 0x1001, 16 bytes.
    record = u8(4) + u16(16) + u8(1) + u8(1) + u8(0) + u32(3) + u32(0x1001) + u8(0) + u8(1)
    write("vendor_data", "attribute_value", record + camera + u16(16) + bytes(range(16)))
    # Command 6 (lens data), 64 bytes asked, 40 sent.
    record = u8(6) + u16(64) + u8(1) + u8(1) + u8(0) + u32(1) + u32(0) + u8(0) + u8(1)
    write("vendor_data", "lens_data", record + camera + u16(40) + bytes(range(40)))


def clock_string():
    write("clock_string", "clock", ptp_string("20240305T102030") + b"\0" * 4)
    write("clock_string", "cut_short", ptp_string("20240305T1020")[:20])


def sample_thumbnail():
    def rect(total_w, total_h, left, top, w, h, row, pixels):
        return (u8(0) + u8(0) + u8(0) + u16(total_w) + u16(total_h) + u16(left) + u16(top) + u16(w) + u16(h) +
                u16(row) + u16(len(pixels)) + pixels)
    data = rect(4, 3, 0, 0, 4, 2, 16, bytes(32)) + rect(4, 3, 0, 2, 4, 1, 12, bytes(range(12)))
    write("sample_thumbnail", "two_rectangles", data)
    write("sample_thumbnail", "empty_at_the_edge", rect(4, 3, 4, 2, 0, 1, 12, bytes(12)))


def camlet_property():
    # Get (mode 0) of the shutter speed (index 50, 0xD100, UINT32): its enumeration descriptor.
    times = [(30 << 16) | 1, (1 << 16) | 2, (1 << 16) | 4000, 0xFFFFFFFF]
    desc = u16(0xD100) + u16(0x0006) + u8(1) + u32(times[1]) + u32(times[1]) + u8(2) + u16(len(times))
    desc += b"".join(u32(v) for v in times)
    write("camlet_property", "enum_shutter", u8(0) + u8(50) + desc)
    # The flexible program (index 51, 0xD109, INT8): a range spelled out as a list.
    write("camlet_property", "range_program", u8(0) + u8(51) + u16(0xD109) + u16(0x0001) + u8(1) +
          u8(0) + u8(0) + u8(1) + u8(0xE2) + u8(30) + u8(2))
    # The exposure compensation (index 57, 0x5010, INT16): thousandths of a stop.
    steps = [-1000, -666, -333, 0, 333, 666, 1000]
    desc = u16(0x5010) + u16(0x0003) + u8(1) + u16(0) + u16(333) + u8(2) + u16(len(steps))
    desc += b"".join(u16(v & 0xFFFF) for v in steps)
    write("camlet_property", "enum_exposure_comp", u8(0) + u8(57) + desc)
    # The user comment (index 44, 0xD090): a bare PTP string.
    write("camlet_property", "text_comment", u8(0) + u8(44) + ptp_string("Orvel camera"))
    # The white balance (index 2, 0x5005, UINT16): a bare value through the index's map.
    write("camlet_property", "value_white_balance", u8(0) + u8(2) + u16(0x8010))
    # A set (mode 1) of the exposure compensation to 8 sixths: the record as the device object fills it,
    # then the camera-lock count.
    record = bytearray(352)
    struct.pack_into("<HH", record, 0, 57, 1)
    struct.pack_into("<i", record, 8, 8)
    write("camlet_property", "set_exposure_comp", u8(1) + u8(57) + bytes(record) + u8(1))


def camlet_check_event():
    events = [(0x4002, 0x58000001), (0x4006, 0xD100), (0xC101, 0x2F000002), (0xC105, 2), (0x400D, 0)]
    write("camlet_check_event", "mixed", u16(len(events)) + b"".join(u16(c) + u32(p) for c, p in events))
    write("camlet_check_event", "count_beyond_data", u16(300) + u16(0x4006) + u32(0x5005) + u16(0x4006))


def camlet_object_reads():
    # Operation 0: a picture in the camera's memory (handle class 5), its ObjectInfo 6000 pixels wide.
    data = u32(0x00010001) + u16(0x3801) + u16(0) + u32(1000000) + u16(0x3808) + u32(5000)
    data += u32(160) + u32(120) + u32(6000) + u32(4000) + u32(24) + u32(0) + u16(0) + u32(0) + u32(0)
    data += ptp_string("CRL_0001.JPG") + ptp_string("20240305T102030") + ptp_string("") + ptp_string("")
    write("camlet_object_reads", "picture", u8(0) + u32((5 << 27) | 1) + u16(len(data)) + data)
    # The same dataset under a direct handle (class 11) and a width outside the size table.
    odd = data[:24] + u32(1234) + data[28:]
    write("camlet_object_reads", "odd_width", u8(0) + u32((11 << 27) | 2) + u16(len(odd)) + odd)

    def piece(sent):  # an answer: no failure, the count sent
        return u8(1) + u16(sent)
    # Operation 1: a part of 1,000 bytes at offset 4,096; the transport carries 300 a piece and sends
    # one piece short.
    script = u8(1) + u16(999) + u32((5 << 27) | 1) + u32(4096) + u8(0) + u16(300)
    for sent in (300, 300, 120, 100):
        script += piece(sent) + u8(0) + u16(300)
    write("camlet_object_reads", "read_in_chunks", script)
    # Operation 2: the read-through of a 200-byte object from byte 50, 63-byte pieces.
    script = u8(2) + u8(62) + u32((5 << 27) | 1) + u16(200) + u16(50)
    for sent in (63, 63, 24):
        script += piece(sent)
    write("camlet_object_reads", "read_through", script)


def camlet_event_poll():
    # Each entry call: a byte that does not fail it, then its answer. The session opens (model flags 1)
    # and reads the status flags.
    opening = u8(1) + u8(1) + u8(1) + u32(0x10)

    def poll(wanted, queued, kind, pick, value=0, property_value=0):  # a GetEvent when wanted is None
        call = u8(1) + u8(wanted) if wanted is not None else u8(0)
        # pick < 128: the value is the property index pick; else the value follows.
        answer = u8(1) + u8(queued) + u8(kind + 1) + u8(pick) + (u32(value) if pick >= 128 else b"")
        return call + answer + u32(property_value)
    # Property changes: the white balance (index 2), the status flags (index 80: lens, a fault bit), the
    # blinking status (index 91).
    script = opening + poll(0, 2, 2, 2, property_value=5) + poll(None, 1, 2, 80, property_value=0xB1)
    script += poll(None, 1, 3, 91) + u8(0) + u8(0)
    write("camlet_event_poll", "property_changes", script)
    # Objects and session events: a queued picture, a direct object, the recording's end, the abort.
    script = opening + poll(None, 3, 1, 200, (5 << 27) | 3) + poll(None, 2, 7, 200, (11 << 27) | 4)
    script += poll(None, 1, 8, 7) + poll(None, 1, 4, 0) + poll(None, 1, 6, 0)
    write("camlet_event_poll", "object_events", script)


def camlet_vendor_data():
    def written(year, month, day, hour, minute, second):
        return u16(year) + u16(month) + u8(day) + u8(hour) + u8(minute) + u8(second)
    write("camlet_vendor_data", "clock", written(2024, 3, 5, 10, 20, 30) + ptp_string("20240305T102030"))
    write("camlet_vendor_data", "letter_in_date", written(12345, 1, 1, 0, 0, 0) + ptp_string("2024O305T102030"))
    write("camlet_vendor_data", "cut_short", written(1999, 12, 31, 23, 59, 59) + ptp_string("19991231T2359")[:20])


def camlet_session_events():
    def event(kind, pick, value=None):  # pick < 128: a handle of a class; 128..199: a property index
        return u8(kind) + u8(pick) + (u32(value) if pick >= 200 else b"")
    script = u8(0) + event(2, 131) + u8(1)           # a property change in front
    script += u8(1) + event(1, 4) + u8(0)            # a queued picture at the back
    script += u8(2) + event(8, 200, 3)               # a finished recording by priority
    script += u8(2) + event(2, 129)                  # then the recording-prohibition change
    script += u8(2) + event(7, 6)                    # a direct object
    script += u8(3) + u8(8) + u8(4) + event(2, 131)  # a take of the recording, a removal
    script += u8(5) + u8(4)                          # the cut to the queued picture
    write("camlet_session_events", "mixed", script)
    # Property changes at the back past the capacity, then a front insertion and a take.
    write("camlet_session_events", "property_flood", u8(8) + u16(599) + u8(0) + event(3, 140) + u8(0) + u8(3) + u8(0))
    # Queued pictures by priority past the capacity.
    write("camlet_session_events", "priority_burst", u8(7) + u16(581) + u8(0))


def camlet_value_conversions():
    def fields(current, default, minimum, count_or_max, values):
        data = struct.pack("<4i", current, default, minimum, count_or_max) + b"".join(struct.pack("<i", v) for v in values)
        return data + bytes(272 - len(data))
    # The shutter speeds (conversion 1, a reversed list) as a get reports them: 1/2 s, 1/4,000 s and Bulb.
    times = [(1 << 16) | 2, (1 << 16) | 4000, 0xFFFFFFFF - (1 << 32)]
    write("camlet_value_conversions", "shutter_list",
          u8(1) + u8(1) + u8(20) + u32(0x8100) + u8(0) + fields(times[0], times[0], 0, 3, times))
    # The sensitivity (conversion 2, a list) with a count beyond the record's 64.
    write("camlet_value_conversions", "sensitivity_count", u8(2) + u8(0) + u32(400) + u32(0) + u8(1) +
          fields(400, 100, 0, 1000, [100, 200, 400, 800]))
    # The white balance (conversion 7, tables of its own each way), a range's fields.
    write("camlet_value_conversions", "white_balance_range", u8(7) + u8(1) + u8(2) + u32(0) + u8(1) +
          fields(2, 0, 0, 9, []))


def camlet_device_info():
    data = device_info_codes([0x1001, 0x1002, 0x1003, 0x1008, 0x1014, 0x1015, 0x1016, 0x90C1, 0x90C7, 0x9400],
                             [0x4002, 0x4006, 0xC101, 0xC105], [0x5001, 0x5005, 0xD1F0])
    identity = b"CRL50 II"
    write("camlet_device_info", "curlew", u8(len(identity)) + identity + data +
          ptp_string("Orvel") + ptp_string("CRL20") + ptp_string("1.00") + ptp_string("0001"))
    write("camlet_device_info", "other_body", u8(5) + b"PLV10" + data + ptp_string("Orvel") + ptp_string("CRL2"))


if __name__ == "__main__":
    for make in (property_access, device_info, object_info, event_dataset, session_events, thumbnail_jpeg,
                 jpeg_extent, liveview_picture, vendor_data, clock_string, sample_thumbnail, camlet_property,
                 camlet_check_event, camlet_object_reads, camlet_event_poll, camlet_vendor_data, camlet_session_events,
                 camlet_value_conversions, camlet_device_info):
        make()
