// Stand-ins until the real pictures, sounds and scenes arrive; each is replaced by its own file.
#include "content/content.h"

namespace content {


std::unique_ptr<engine::Mixer> MakeMixer() { return std::make_unique<engine::RecordingMixer>(); }

}  // namespace content
