#pragma once

#include <filesystem>

namespace Gravlo::Content {

// The skin catalogue "SkinInfos/<nn>_<id>" (in file order), each skin's model template
// "SkinPrefabs/<prefabName>", icon and UI model, and "Config/PlayerSkinsCollectingConfig", read from
// `folder`/data/skins (schema in docs/skins.md). A bad file is an error naming the file and the field,
// raised before anything is registered; a catalogue without "bskin_default" is one.
void RegisterSkinContent(const std::filesystem::path& folder);

// Checks what is registered: the catalogue holds "bskin_default", every model template exists and
// carries a SkinObject on its root, and every collecting pair names a catalogue skin. Throws naming the
// asset at the first fault.
void CheckSkinContent();

}  // namespace Gravlo::Content
