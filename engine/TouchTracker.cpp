/*
 * Input events edit a list of contacts between frames, and NextFrame alone turns that list into
 * touches. Move, Release and Cancel act on the contact DownContact finds and do nothing for a
 * finger that is not held, while Press adds one. A contact's flags carry it from began through
 * held to ended, and it is erased one frame after its end was reported.
 */
#include "engine/TouchTracker.h"

#include <algorithm>
#include <utility>

namespace Engine {

TouchTracker::Contact* TouchTracker::DownContact(int fingerId) {
    return const_cast<Contact*>(std::as_const(*this).DownContact(fingerId));
}

const TouchTracker::Contact* TouchTracker::DownContact(int fingerId) const {
    // At most one contact per finger is down, since Press adds one only when none is held; older
    // ones may still be waiting to report their end.
    const auto found = std::find_if(contacts_.rbegin(), contacts_.rend(), [fingerId](const Contact& contact) {
        return contact.fingerId == fingerId && contact.down;
    });
    return found == contacts_.rend() ? nullptr : &*found;
}

bool TouchTracker::InFrame(int fingerId) const {
    return std::any_of(frame_.begin(), frame_.end(),
                       [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
}

void TouchTracker::Press(int fingerId, Vec2 position) {
    if (Contact* held = DownContact(fingerId)) {
        held->position = position;  // a repeated down for a held finger is only a move
        return;
    }
    contacts_.push_back(Contact{.fingerId = fingerId, .position = position, .reportedPosition = position});
}

void TouchTracker::Move(int fingerId, Vec2 position) {
    if (Contact* held = DownContact(fingerId)) held->position = position;
}

void TouchTracker::Release(int fingerId) {
    if (Contact* held = DownContact(fingerId)) held->down = false;
}

void TouchTracker::Cancel(int fingerId) {
    if (Contact* held = DownContact(fingerId)) {
        held->down = false;
        held->canceled = true;
    }
}

void TouchTracker::Clear() {
    contacts_.clear();
    frame_.clear();
}

bool TouchTracker::IsDown(int fingerId) const {
    return DownContact(fingerId) != nullptr;
}

const std::vector<Touch>& TouchTracker::NextFrame() {
    // Press, release and press again before one frame: the first contact reports Began, then
    // Ended, while the second waits. The third call erases the first here, so the second begins.
    std::erase_if(contacts_, [](const Contact& contact) { return contact.ended; });
    frame_.clear();
    for (Contact& contact : contacts_) {
        if (!contact.shown) {
            // The finger's previous touch is still listed this frame; this one begins on the next.
            if (InFrame(contact.fingerId)) continue;
            contact.shown = true;
            contact.reportedPosition = contact.position;
            frame_.push_back({contact.fingerId, TouchPhase::Began, contact.position});
        } else if (!contact.down) {
            contact.ended = true;
            frame_.push_back({contact.fingerId, contact.canceled ? TouchPhase::Canceled : TouchPhase::Ended,
                              contact.position});
        } else {
            // Compared with the last reported position, so several moves within a frame give one
            // Moved, and moving away and back gives Stationary.
            const bool moved = !(contact.position == contact.reportedPosition);
            contact.reportedPosition = contact.position;
            frame_.push_back(
                {contact.fingerId, moved ? TouchPhase::Moved : TouchPhase::Stationary, contact.position});
        }
    }
    return frame_;
}

}  // namespace Engine
