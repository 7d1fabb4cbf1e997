#pragma once
// The sample host's steps, run in table order (SampleHost.cpp). A step that fails is reported and
// the steps that need what it would have given are skipped; the others still run.
#include "tools/samplehost/HostSession.h"

namespace ov::samplehost {

enum class StepResult { Done, Failed, Skipped };

// What a step needs before it can run.
enum class Needs { Nothing, Module, Source };

struct HostStep {
    const char* title;
    Needs needs;
    StepResult (*run)(HostSession& session);
};

StepResult ListCameras(HostSession& session);
StepResult OpenFirstCamera(HostSession& session);
StepResult PrintModuleCapabilities(HostSession& session);
StepResult PrintSourceCapabilities(HostSession& session);
StepResult RunLiveView(HostSession& session);
// The newest object's image into a file of its own name, its thumbnail into <name>_thumb.ppm; a
// camera without pictures is no failure.
StepResult AcquireNewestPicture(HostSession& session);

}  // namespace ov::samplehost
