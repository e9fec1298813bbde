#!/usr/bin/python3
"""A GTK 3 peer of the desktop's drag and drop, for the end-to-end runs.

  gtk_peer.py source FILE...   a window whose label drags the files (text/uri-list, copy);
                               prints "zone X Y" (the label's middle on the screen), "ready",
                               "action <none|copy|link|move>" whenever the target's answer
                               changes during the drag, and "end" or "failed <reason>"
  gtk_peer.py target           a window that takes text/uri-list; prints "zone X Y", "ready",
                               "motion" once a drag comes over it and "received <uri>" for
                               each URI dropped
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402


def say(line):
    print(line, flush=True)


def action_name(action):
    for name, flag in (("copy", Gdk.DragAction.COPY), ("move", Gdk.DragAction.MOVE), ("link", Gdk.DragAction.LINK)):
        if action & flag:
            return name
    return "none"


def window(title, text, x):
    win = Gtk.Window(title=title)
    win.set_default_size(300, 200)
    win.move(x, 420)
    box = Gtk.EventBox()
    label = Gtk.Label(label=text)
    box.add(label)
    win.add(box)
    win.connect("destroy", Gtk.main_quit)
    return win, box, label


def report_zone(win, box):
    def shown(*_):
        ox, oy = box.get_window().get_origin()[1:]
        alloc = box.get_allocation()
        say("zone %d %d" % (ox + alloc.width // 2, oy + alloc.height // 2))
        say("ready")
        return False
    win.connect("map-event", lambda *_: GLib.timeout_add(300, shown))


def run_source(files):
    uris = [GLib.filename_to_uri(f, None) for f in files]
    win, box, label = window("GTK source", "Drag these files", 620)
    targets = Gtk.TargetList.new([Gtk.TargetEntry.new("text/uri-list", 0, 0)])
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY | Gdk.DragAction.LINK)
    box.drag_source_set_target_list(targets)
    state = {"context": None, "last": None}

    def poll():
        context = state["context"]
        if context is None:
            return False
        name = action_name(context.get_selected_action())
        if name != state["last"]:
            state["last"] = name
            say("action " + name)
            label.set_text("Target answered: " + name)
        return True

    def begin(_, context):
        state["context"] = context
        state["last"] = None
        GLib.timeout_add(50, poll)

    def end(*_):
        state["context"] = None
        say("end")

    box.connect("drag-begin", begin)
    box.connect("drag-data-get", lambda _w, _c, data, _i, _t: data.set_uris(uris))
    box.connect("drag-end", end)
    box.connect("drag-failed", lambda _w, _c, result: say("failed " + result.value_nick) or False)
    report_zone(win, box)
    win.show_all()


def run_target():
    win, box, label = window("GTK receiver", "Drop files here", 620)
    box.drag_dest_set(Gtk.DestDefaults.ALL, [Gtk.TargetEntry.new("text/uri-list", 0, 0)],
                      Gdk.DragAction.COPY | Gdk.DragAction.LINK)
    seen = {"motion": False}

    def motion(*_):
        if not seen["motion"]:
            seen["motion"] = True
            say("motion")
        return False

    def received(_w, _c, _x, _y, data, _i, _t):
        uris = data.get_uris() or []
        for uri in uris:
            say("received " + uri)
        label.set_text("Received:\n" + "\n".join(GLib.filename_from_uri(u)[0] for u in uris if u.startswith("file:")))

    box.connect("drag-motion", motion)
    box.connect("drag-data-received", received)
    report_zone(win, box)
    win.show_all()


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "source":
        run_source(sys.argv[2:])
    elif len(sys.argv) == 2 and sys.argv[1] == "target":
        run_target()
    else:
        sys.exit(__doc__)
    Gtk.main()
