#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Gravlo::Planning {

// A set of depths, counted in ball steps from where a plan starts: one bit each, so a frame of the
// planner works on whole words.
class DepthSet {
public:
    explicit DepthSet(std::size_t size = 0) : words_(WordsFor(size)), size_(size) {}

    std::size_t size() const { return size_; }
    bool Has(std::size_t depth) const { return depth < size_ && (words_[depth / 64] >> (depth % 64) & 1); }
    void Set(std::size_t depth) { words_[depth / 64] |= std::uint64_t{1} << (depth % 64); }
    // Empty, with room for `size` depths.
    void Reset(std::size_t size) {
        size_ = size;
        words_.assign(WordsFor(size), 0);
    }

    bool Any() const {
        for (const std::uint64_t word : words_)
            if (word) return true;
        return false;
    }
    std::size_t Highest() const {
        for (std::size_t i = words_.size(); i-- > 0;)
            if (words_[i]) return i * 64 + 63 - static_cast<std::size_t>(std::countl_zero(words_[i]));
        return 0;
    }
    std::optional<std::size_t> LowestAlsoIn(const DepthSet& other) const {
        for (std::size_t i = 0; i < words_.size() && i < other.words_.size(); ++i)
            if (const std::uint64_t both = words_[i] & other.words_[i])
                return i * 64 + static_cast<std::size_t>(std::countr_zero(both));
        return std::nullopt;
    }

    bool Intersects(const DepthSet& other) const { return LowestAlsoIn(other).has_value(); }
    // Keeps only the depths that `other` has too.
    void IntersectWith(const DepthSet& other) {
        for (std::size_t i = 0; i < words_.size(); ++i)
            words_[i] &= i < other.words_.size() ? other.words_[i] : 0;
    }

    void Unite(const DepthSet& other) {
        for (std::size_t i = 0; i < words_.size() && i < other.words_.size(); ++i)
            words_[i] |= other.words_[i];
        TrimToSize();
    }
    void Remove(const DepthSet& other) {
        for (std::size_t i = 0; i < words_.size() && i < other.words_.size(); ++i)
            words_[i] &= ~other.words_[i];
    }

    // The frame before one that `AdvanceAvoiding` would take to `later`: the depths from which staying
    // or sinking by `advance` ends in `later` through clear depths (of `blocked`, the later frame's).
    // Sized `size`.
    static DepthSet Before(const DepthSet& later, std::size_t advance, const DepthSet& blocked,
                           std::size_t size) {
        DepthSet before(size);
        for (std::size_t i = 0; i < before.words_.size() && i < later.words_.size(); ++i)
            before.words_[i] = later.words_[i];
        if (advance == 1) {
            // Sinking one step, backwards: the later set shifted down by one bit.
            for (std::size_t i = 0; i < before.words_.size(); ++i) {
                const std::uint64_t high = i < later.words_.size() ? later.words_[i] >> 1 : 0;
                const std::uint64_t carry = i + 1 < later.words_.size() ? later.words_[i + 1] << 63 : 0;
                before.words_[i] |= high | carry;
            }
        } else if (advance > 1) {
            for (std::size_t depth = 0; depth < size; ++depth) {
                if (!later.Has(depth + advance)) continue;
                bool clear = true;
                for (std::size_t passed = depth + 1; passed < depth + advance && clear; ++passed)
                    clear = !blocked.Has(passed);
                if (clear) before.Set(depth);
            }
        }
        before.TrimToSize();
        return before;
    }

    // One frame: every depth either stays or sinks by `advance` steps, through depths none of which
    // is `blocked` (which has room for the deepest result).
    void AdvanceAvoiding(std::size_t advance, const DepthSet& blocked) {
        const DepthSet before = *this;
        Reset(blocked.size());
        for (std::size_t i = 0; i < before.words_.size(); ++i)
            words_[i] = before.words_[i] & ~blocked.words_[i];
        if (advance == 1) {
            // Sinking one step: the set shifted up by one bit, carrying across words.
            for (std::size_t i = 0; i < words_.size(); ++i) {
                const std::uint64_t low = i < before.words_.size() ? before.words_[i] << 1 : 0;
                const std::uint64_t carry =
                    i > 0 && i - 1 < before.words_.size() ? before.words_[i - 1] >> 63 : 0;
                words_[i] |= (low | carry) & ~blocked.words_[i];
            }
        } else if (advance > 1) {
            for (std::size_t depth = 0; depth < before.size_; ++depth) {
                if (!before.Has(depth)) continue;
                bool clear = true;
                for (std::size_t passed = depth + 1; passed <= depth + advance && clear; ++passed)
                    clear = !blocked.Has(passed);
                if (clear) Set(depth + advance);
            }
        }
        TrimToSize();
    }

private:
    static std::size_t WordsFor(std::size_t size) { return (size + 63) / 64; }
    void TrimToSize() {
        if (size_ % 64 && !words_.empty()) words_.back() &= (std::uint64_t{1} << (size_ % 64)) - 1;
    }

    std::vector<std::uint64_t> words_;
    std::size_t size_;
};

}  // namespace Gravlo::Planning
