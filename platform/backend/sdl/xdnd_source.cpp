/*
 * Runs a drag from our windows into other programs. Offer claims the selection, finds the program
 * under the pointer and sends it enter and position messages, with one position unanswered at a
 * time. Handle takes the status answers, sends on the newest position held back, and serves the
 * list to programs that request it. End drops at once on a settled yes and otherwise waits for
 * one, until GiveUpLateDrop cancels. After a drop the selection is held until the program reports
 * that it has finished.
 */
#include "backend/sdl/xdnd_source.h"

#include <algorithm>
#include <array>
#include <utility>

#include "backend/outside_drag.h"

namespace pm::backend::sdl {
namespace {

// Bounds the walk in FindTarget, where each level costs three round trips to the server.
constexpr int kMaxDepth = 16;
// How long a drop let go where the program has not said yes waits for it.
constexpr std::chrono::milliseconds kDropAnswerWait{500};

}  // namespace

XdndSource::Target XdndSource::FindTarget(int x, int y) const {
    // From the root down through the windows at the point to the first that takes XDND
    // itself or through a proxy.
    Window w = link_.root;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        int cx = 0, cy = 0;
        Window child = None;
        // The source window is the root at every level, so x and y stay root coordinates. `child`
        // is the window under the point inside w; None means there is nothing deeper.
        if (!link_.x.TranslateCoordinates(link_.display, link_.root, w, x, y, &cx, &cy, &child) || child == None) break;
        w = child;
        const std::vector<long> proxy = link_.LongsProperty(w, link_.atoms.proxy);
        // Messages go to the proxy, and its XdndAware is the one that counts, but they still name
        // w as the target.
        const Window sendTo = proxy.size() == 1 ? static_cast<Window>(proxy[0]) : w;
        const std::vector<long> aware = link_.LongsProperty(sendTo, link_.atoms.aware);
        if (aware.size() == 1 && aware[0] >= 3) {
            // Ours are handled by the layer itself.
            if (sendTo == link_.window) break;
            // Both sides speak the lower version: a program at 4 gets 4, one at 6 gets 5.
            return {w, sendTo, std::min(aware[0], kXdndVersion)};
        }
    }
    return {};
}

void XdndSource::Own(const std::vector<std::string>& uris) {
    list_ = JoinUriList(uris);
    // A finished message still to come from the last drop then does not make Handle give up the
    // selection during this new drag.
    dropped_ = false;
    // Offer comes here on every move; the properties and the ownership need setting only once
    // until Disown.
    if (owning_) return;
    owning_ = true;
    const XdndAtoms& a = link_.atoms;
    const std::array<Atom, 3> types{a.uriList, a.textPlainUtf8, a.textPlain};
    link_.x.ChangeProperty(link_.display, link_.window, a.typeList, XA_ATOM, 32, PropModeReplace,
                           reinterpret_cast<const unsigned char*>(types.data()), types.size());
    const std::array<Atom, 2> actions{a.actionCopy, a.actionLink};
    link_.x.ChangeProperty(link_.display, link_.window, a.actionList, XA_ATOM, 32, PropModeReplace,
                           reinterpret_cast<const unsigned char*>(actions.data()), actions.size());
    link_.x.SetSelectionOwner(link_.display, a.selection, link_.window, CurrentTime);
}

void XdndSource::Disown() {
    if (!owning_) return;
    owning_ = false;
    dropped_ = false;
    link_.x.SetSelectionOwner(link_.display, link_.atoms.selection, None, CurrentTime);
}

void XdndSource::Offer(POINTL pos, const std::vector<std::string>& uris) {
    if (dropDue_) Finish(false);   // the last drag's drop is still without a yes
    Own(uris);
    // Desktop y counts from the bottom and X's from the top: on a screen 1080 high, y 0 becomes
    // 1079 and y 1079 becomes 0.
    const int x = pos.x, y = static_cast<int>(screenHeight_() - 1 - pos.y);
    const Target found = FindTarget(x, y);
    if (found.window != target_) {
        // The old target gets its leave before the new one gets its enter. This also clears
        // awaitingStatus_, so an answer the old target owes does not hold back the first position
        // for the new one.
        LeaveTarget();
        target_ = found.window;
        sendTo_ = found.sendTo;
        if (target_ != None) {
            const XdndAtoms& a = link_.atoms;
            // The version sits in the top byte, so 5 is sent as 0x05000000. Bit 0 stays clear,
            // which says that the three types listed here are all there are.
            link_.Send(sendTo_, target_, a.enter,
                       {static_cast<long>(link_.window), found.version << 24, static_cast<long>(a.uriList),
                        static_cast<long>(a.textPlainUtf8), static_cast<long>(a.textPlain)});
        }
    }
    // position_ is the place still to be sent, offered_ the last place offered, kept so it can be
    // sent again. While an answer is awaited, a newer place simply overwrites the unsent one.
    position_ = offered_ = {x, y};
    askedAgain_ = false;
    if (target_ != None && !awaitingStatus_) SendPosition();
    link_.Flush();
}

void XdndSource::SendPosition() {
    if (!position_) return;
    // Taking the value out empties position_, so the same place is not sent twice.
    const auto [x, y] = *std::exchange(position_, std::nullopt);
    // The point is packed into one item, x in the high half: 300, 200 becomes 300 * 65536 + 200 =
    // 19661000.
    link_.Send(sendTo_, target_, link_.atoms.position,
               {static_cast<long>(link_.window), 0, (static_cast<long>(x) << 16) | (y & 0xFFFF), CurrentTime,
                static_cast<long>(link_.atoms.actionCopy)});
    awaitingStatus_ = true;
}

// The program fetched the list while it did not take the drag: once it has the list it may
// answer otherwise at the same point.
void XdndSource::AskAgain() {
    // At most once per Offer, or a program that fetches the list on every position would be asked
    // without end.
    if (target_ == None || accepted_ || askedAgain_ || !offered_) return;
    askedAgain_ = true;
    if (!position_) position_ = offered_;
    if (!awaitingStatus_) SendPosition();
}

void XdndSource::LeaveTarget() {
    if (target_ != None) link_.Send(sendTo_, target_, link_.atoms.leave, {static_cast<long>(link_.window), 0, 0, 0, 0});
    target_ = sendTo_ = None;
    accepted_ = awaitingStatus_ = false;
    position_.reset();
    offered_.reset();
}

void XdndSource::End(bool drop) {
    // There is nothing to wait for after a cancel, without a target, or when a yes is in and no
    // answer is outstanding.
    if (!drop || target_ == None || (accepted_ && !awaitingStatus_)) {
        Finish(drop && Accepted());
    } else {
        // A no (or no answer yet) may be the program's answer from before it had the list.
        dropDue_ = std::chrono::steady_clock::now() + kDropAnswerWait;
        // Sends the last place again to draw a fresh answer. If an answer is still awaited, the
        // place is kept and Handle sends it when that answer comes.
        if (!accepted_ && !position_) position_ = offered_;
        if (!awaitingStatus_) SendPosition();
    }
    link_.Flush();
}

std::optional<int> XdndSource::DropDueInMs() const {
    if (!dropDue_) return std::nullopt;
    // Rounded up, so that with 0.4 ms left a caller waits 1 ms instead of waking too early with 0.
    // A time already past gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*dropDue_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void XdndSource::GiveUpLateDrop() {
    if (!dropDue_ || std::chrono::steady_clock::now() < *dropDue_) return;
    // No yes in time counts as a no: the target gets a leave and the selection is given up.
    Finish(false);
    link_.Flush();
}

void XdndSource::Finish(bool drop) {
    dropDue_.reset();
    if (drop) {
        link_.Send(sendTo_, target_, link_.atoms.drop, {static_cast<long>(link_.window), 0, CurrentTime, 0, 0});
        // The selection stays ours until the program has fetched the list and says it is done.
        dropped_ = true;
        // Cleared without a leave message, since the drop itself ends the drag for the target.
        target_ = sendTo_ = None;
        accepted_ = awaitingStatus_ = false;
        position_.reset();
        offered_.reset();
    } else {
        LeaveTarget();
        Disown();
    }
}

bool XdndSource::Handle(const XEvent& event) {
    const XdndAtoms& a = link_.atoms;
    if (event.type == SelectionRequest && event.xselectionrequest.selection == a.selection) {
        AnswerRequest(event.xselectionrequest);
        return true;
    }
    if (event.type != ClientMessage || event.xclient.window != link_.window) return false;
    const XClientMessageEvent& m = event.xclient;
    if (m.message_type == a.status) {
        if (static_cast<Window>(m.data.l[0]) != target_) return true;   // an answer of a target we left
        accepted_ = (m.data.l[1] & 1) != 0;
        awaitingStatus_ = false;
        // If a place was held back, this sends it and sets awaitingStatus_ again. The yes just
        // read was then for an older place, and a waiting drop goes on waiting for the next
        // answer.
        SendPosition();
        // A no leaves a waiting drop waiting: another answer to the same position may follow.
        if (dropDue_ && accepted_ && !awaitingStatus_) Finish(true);
        link_.Flush();
        return true;
    }
    if (m.message_type == a.finished) {
        if (dropped_) Disown();
        link_.Flush();
        return true;
    }
    return false;
}

void XdndSource::AnswerRequest(const XSelectionRequestEvent& request) {
    const XdndAtoms& a = link_.atoms;
    // Old clients may leave the property as None; the convention is then to use the target atom as
    // its name.
    Atom property = request.property != None ? request.property : request.target;
    if (!owning_) {
        property = None;
    } else if (request.target == a.targets) {
        const std::array<Atom, 5> targets{a.targets, a.uriList, a.textPlainUtf8, a.textPlain, a.utf8String};
        link_.x.ChangeProperty(link_.display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                               reinterpret_cast<const unsigned char*>(targets.data()), targets.size());
    } else if (request.target == a.uriList || request.target == a.textPlainUtf8 || request.target == a.textPlain ||
               request.target == a.utf8String) {
        link_.x.ChangeProperty(link_.display, request.requestor, property, request.target, 8, PropModeReplace,
                               reinterpret_cast<const unsigned char*>(list_.data()), static_cast<int>(list_.size()));
    } else {
        // None in the reply tells the requestor that it was refused.
        property = None;
    }
    // Sent after the property is written, so the data is there when the requestor reads the
    // notice.
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = link_.display;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    link_.x.SendEvent(link_.display, request.requestor, False, NoEventMask, &reply);
    if (property != None) AskAgain();
    link_.Flush();
}

}  // namespace pm::backend::sdl
