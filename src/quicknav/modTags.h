#pragma once
// The Quick Nav tag tree, filled from the tags file in the temp folder.
namespace modTags {

void LoadTags();

} // namespace modTags
