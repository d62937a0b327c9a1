// Stand-ins until the real pictures, sounds and scenes arrive; each is replaced by its own file.
#include "content/content.h"

namespace content {


}  // namespace content
