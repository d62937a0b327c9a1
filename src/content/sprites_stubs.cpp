// Empty stand-ins until each group of pictures lands; whoever adds a group deletes its line here.
#include "content/sprites.h"

namespace content {
}  // namespace content
