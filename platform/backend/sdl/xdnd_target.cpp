/*
 * Drives one foreign drag at a time from X events to the layer and back. An enter fills source_, a
 * position or drop that comes before the URI list is parked there, and OnSelection stores the list
 * and replays what was parked, position first. Over and Drop append a record to awaited_ before
 * they call the sink, and Answer takes the oldest to know whom to reply to and with which message.
 * The layer therefore has to answer Over and Drop in the order it got them, and Enter and Leave
 * not at all.
 */
#include "backend/sdl/xdnd_target.h"

#include <algorithm>
#include <utility>

#include "backend/sdl/geometry.h"
#include "pm/drag.h"

namespace pm::backend::sdl {

bool XdndTarget::Handle(const XEvent& event) {
    const XdndAtoms& a = link_.atoms;
    if (event.type == SelectionNotify && event.xselection.selection == a.selection) {
        OnSelection(event.xselection);
        return true;
    }
    // Arrives because OnEnter selected structure events on the source window.
    if (event.type == DestroyNotify && source_ && event.xdestroywindow.window == source_->window) {
        OnLeave();   // the program that dragged is gone
        return true;
    }
    if (event.type != ClientMessage || event.xclient.format != 32) return false;
    const XClientMessageEvent& m = event.xclient;
    const Atom type = m.message_type;
    if (type == a.enter) {
        OnEnter(m);
    } else if (type == a.position) {
        OnPosition(m);
    } else if (type == a.drop) {
        OnDrop(m);
    } else if (type == a.leave) {
        // A leave from a window other than the current source ends nothing, but still counts as
        // handled.
        if (source_ && static_cast<Window>(m.data.l[0]) == source_->window) OnLeave();
    } else {
        return false;
    }
    return true;
}

void XdndTarget::OnEnter(const XClientMessageEvent& m) {
    // An enter while a drag is still open closes that one first, so the layer gets its Leave
    // before the next Enter.
    if (source_) OnLeave();
    Source s;
    s.window = static_cast<Window>(m.data.l[0]);
    s.addressed = m.window;
    std::vector<Atom> types;
    // Bit 0 says the source has more than three types and lists them in a property; otherwise they
    // sit in l[2] to l[4], with None in unused places.
    if (m.data.l[1] & 1) {
        for (long t : link_.LongsProperty(s.window, link_.atoms.typeList)) types.push_back(static_cast<Atom>(t));
    } else {
        for (int i = 2; i < 5; ++i) {
            if (m.data.l[i] != None) types.push_back(static_cast<Atom>(m.data.l[i]));
        }
    }
    s.offersUris = std::find(types.begin(), types.end(), link_.atoms.uriList) != types.end();
    if (!s.offersUris) s.uris.emplace();   // nothing we take: every position is refused
    for (long action : link_.LongsProperty(s.window, link_.atoms.actionList)) {
        s.offersLink = s.offersLink || static_cast<Atom>(action) == link_.atoms.actionLink;
    }
    // Told when the program goes away in the middle of the drag.
    link_.x.SelectInput(link_.display, s.window, StructureNotifyMask);
    source_ = std::move(s);
}

void XdndTarget::OnPosition(const XClientMessageEvent& m) {
    if (!source_ || static_cast<Window>(m.data.l[0]) != source_->window) {
        // A position without a matching enter still gets a status, as the source waits for one.
        Refuse(static_cast<Window>(m.data.l[0]), m.window, false);
        return;
    }
    source_->addressed = m.window;
    // The root point is packed into one value, x in the high 16 bits: 0x01900064 is x 400, y 100.
    const int x = static_cast<int>((m.data.l[2] >> 16) & 0xFFFF), y = static_cast<int>(m.data.l[2] & 0xFFFF);
    const POINTL pos = DesktopPointOfScreen(x, y, screenHeight_());
    source_->offersLink = source_->offersLink || static_cast<Atom>(m.data.l[4]) == link_.atoms.actionLink;
    if (!source_->uris) {
        // Only the newest point is kept while the list is on its way; the request itself goes out
        // once, with the first position's time.
        source_->waitingPos = pos;
        if (!source_->asked) {
            source_->asked = true;
            const Time time = static_cast<Time>(m.data.l[3]);
            link_.x.ConvertSelection(link_.display, link_.atoms.selection, link_.atoms.uriList, link_.atoms.transfer,
                                     link_.window, time);
            link_.Flush();
        }
        return;
    }
    Over(pos);
}

void XdndTarget::OnSelection(const XSelectionEvent& e) {
    if (!source_ || source_->uris) return;
    Atom type = None;
    std::optional<std::string> text;
    if (e.property != None) {
        text = link_.BytesProperty(link_.window, e.property, &type);
        link_.x.DeleteProperty(link_.display, link_.window, e.property);
    }
    // An incremental transfer is refused: no list of dragged files comes near its size.
    source_->uris = text && type != link_.atoms.incr ? ParseUriList(*text) : std::vector<std::string>{};
    // The position goes first because Drop needs the Enter and lastPos that Over sets. Over calls
    // the sink, so source_ is tested again before the drop.
    if (source_->waitingPos) Over(*std::exchange(source_->waitingPos, std::nullopt));
    if (source_ && source_->waitingDrop) Drop();
}

void XdndTarget::Over(POINTL pos) {
    Source& s = *source_;
    if (!s.entered) {
        s.entered = true;
        Deliver(OutsideDrag::What::Enter, pos, *s.uris);
    }
    s.lastPos = pos;
    // Queued before the call, so an Answer given from inside the sink finds its record.
    awaited_.push_back({s.window, s.addressed, false, s.offersLink});
    Deliver(OutsideDrag::What::Over, pos);
}

void XdndTarget::OnDrop(const XClientMessageEvent& m) {
    const auto from = static_cast<Window>(m.data.l[0]);
    if (!source_ || from != source_->window) {
        Refuse(from, m.window, true);
        return;
    }
    if (!source_->uris) {
        source_->waitingDrop = static_cast<Time>(m.data.l[2]);
        return;
    }
    Drop();
}

void XdndTarget::Drop() {
    // The drag is taken out of source_ before the sink runs, so a later leave or destroy event
    // sends no Leave after the Drop.
    Source s = std::move(*source_);
    source_.reset();
    link_.x.SelectInput(link_.display, s.window, NoEventMask);
    // No position reached the layer, so it has nothing to decide and the source is told at once.
    if (!s.entered) {
        Refuse(s.window, s.addressed, true);
        return;
    }
    awaited_.push_back({s.window, s.addressed, true, s.offersLink});
    Deliver(OutsideDrag::What::Drop, s.lastPos);
}

void XdndTarget::OnLeave() {
    // Leave goes out only to match an Enter. Records in awaited_ stay, as the layer still answers
    // the Overs it was given.
    const bool entered = source_ && source_->entered;
    if (source_) link_.x.SelectInput(link_.display, source_->window, NoEventMask);
    source_.reset();
    if (entered) Deliver(OutsideDrag::What::Leave);
}

void XdndTarget::Answer(bool accept, USHORT operation) {
    if (awaited_.empty()) return;   // a drop SDL reported, not one of ours
    const Awaited a = awaited_.front();
    awaited_.pop_front();
    const Atom action = accept ? ActionOf(operation, a.offersLink) : None;
    if (a.drop) {
        link_.Send(a.source, a.source, link_.atoms.finished,
                   {static_cast<long>(a.addressed), accept ? 1 : 0, static_cast<long>(action), 0, 0});
    } else {
        // Bit 1: send every position, as the answer may change anywhere in the window.
        link_.Send(a.source, a.source, link_.atoms.status,
                   {static_cast<long>(a.addressed), (accept ? 1 : 0) | 2, 0, 0, static_cast<long>(action)});
    }
    link_.Flush();
}

void XdndTarget::Refuse(Window to, Window about, bool drop) const {
    if (to == None) return;
    link_.Send(to, to, drop ? link_.atoms.finished : link_.atoms.status, {static_cast<long>(about), drop ? 0 : 2, 0, 0, None});
    link_.Flush();
}

// We never take the files over: a move would have the source delete what we only named, so a
// move is taken as a copy. A link is asked for only where the source offers it.
Atom XdndTarget::ActionOf(USHORT operation, bool offersLink) const {
    return operation == DO_LINK && offersLink ? link_.atoms.actionLink : link_.atoms.actionCopy;
}

void XdndTarget::Deliver(OutsideDrag::What what, POINTL pos, std::vector<std::string> uris) {
    sink_({what, pos, std::move(uris)});
}

}  // namespace pm::backend::sdl
