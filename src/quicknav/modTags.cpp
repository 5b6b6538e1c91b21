#include "quicknav/modTags.h"

// Reading the tags file comes with the Quick Nav work; until then the tree stays empty.
namespace modTags {

void LoadTags() {}

} // namespace modTags
