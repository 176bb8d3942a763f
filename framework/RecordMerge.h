#pragma once

namespace Orvex::Architecture {

// One value of a record that two copies of the game on one save may both have changed since this copy
// read it (`base`): a side that left it as it was takes the other's change; when both changed it, the
// change of the copy that saves now, the most recent one, stands.
template <class T>
T MergeChange(const T& base, const T& mine, const T& theirs) {
    return mine == base ? theirs : mine;
}

}  // namespace Orvex::Architecture
