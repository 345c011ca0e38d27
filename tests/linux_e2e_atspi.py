"""Reads and drives the running program as assistive technology does, through Debian's AT-SPI
bindings (pyatspi). Usage: linux_e2e_atspi.py MODE TITLE, MODE `program` (the bundle's program)
or `no-hints` (the screen without hints). The environment gives the program's process id
(VE_E2E_PID) and its window's screen geometry (VE_E2E_WINDOW: "x y width height").

Every wait polls for the expected state until a deadline and then fails saying what it saw."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

DEADLINE_S = 20
mode, title = sys.argv[1], sys.argv[2]
pid = int(os.environ["VE_E2E_PID"])
window = [int(v) for v in os.environ["VE_E2E_WINDOW"].split()]
events = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def note(event):
    try:
        source = event.source.name
    except Exception:  # the source may be gone already
        source = "?"
    events.append((str(event.type), source, event.detail1, str(event.any_data)))


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def poll(what, find, seconds=DEADLINE_S):
    """find() until it returns something true; fails after `seconds` with `what`."""
    deadline = time.monotonic() + seconds
    last = None
    while True:
        pump_events()
        try:
            last = find()
        except Exception as error:  # a node that went while it was read: look again
            last = None
            reason = error
        else:
            reason = None
        if last:
            return last
        if time.monotonic() > deadline:
            fail("%s: not seen within %d s%s" % (what, seconds, " (%s)" % reason if reason else ""))
        time.sleep(0.05)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(root):
    """Every accessible below root, depth first, with its depth."""
    out = []

    def walk(node, depth):
        out.append((node, depth))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1)

    walk(root, 0)
    return out


def find(app, role=None, name=None):
    return [n for n, _ in nodes(app) if (role is None or n.getRole() == role) and (name is None or n.name == name)]


def attributes(node):
    return dict(a.split(":", 1) for a in node.getAttributes())


def invoke(node, what):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if names != ["click"]:
        fail("%s: its actions are %s, expected ['click']" % (what, names))
    if not action.doAction(0):
        fail("%s: its action was refused" % what)


def live(node):
    return attributes(node).get("container-live") == "polite" or attributes(node).get("live") == "polite"


def announced(text):
    """The announcement events that carry `text`, waited for: they may still be on their way."""
    return poll("an announcement of %r (heard: %s)" % (text, [e[0] for e in events]),
                lambda: [e for e in events if e[0].startswith("object:announcement") and text in e[3]])


def name_over_bus(node):
    """The node's Name, asked of the program on the accessibility bus with no bindings between."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    try:
        reply = bus.call_sync(node.app.bus_name, node.path, "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")), GLib.VariantType("(v)"),
                              Gio.DBusCallFlags.NONE, 5000, None)
        return reply.unpack()[0]
    finally:
        bus.close_sync(None)


def dump(app):
    return "\n".join("  " * d + "%s %r" % (n.getRoleName(), n.name) for n, d in nodes(app))


pyatspi.Registry.registerEventListener(note, "object:children-changed", "object:announcement",
                                       "object:property-change:accessible-name", "object:state-changed:focused")
app = poll("the program's application object (pid %d) under the desktop" % pid, application)
print("application: %r, toolkit %r" % (app.name, app.get_toolkit_name()))
if app.name != title:
    fail("the application is named %r, expected %r" % (app.name, title))
frame = poll("the window under the application", lambda: app.childCount == 1 and app.getChildAtIndex(0))
if frame.getRole() != pyatspi.ROLE_FRAME or frame.name != title:
    fail("the application's child is %s %r, expected a frame named %r" % (frame.getRoleName(), frame.name, title))
extents = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
if [extents.x, extents.y, extents.width, extents.height] != window:
    fail("the frame's screen extents are %s, the window's are %s" % (extents, window))


def pressable(name):
    buttons = poll("a button %r" % name, lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, name))
    if len(buttons) != 1:
        fail("%d buttons named %r" % (len(buttons), name))
    button = buttons[0]
    states = button.getState()
    for state in (pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE, pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE,
                  pyatspi.STATE_FOCUSABLE):
        if not states.contains(state):
            fail("the button %r lacks the state %s" % (name, pyatspi.stateToString(state)))
    box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if not (box.width > 0 and box.height > 0 and window[0] <= box.x and box.x + box.width <= window[0] + window[2]
            and window[1] <= box.y and box.y + box.height <= window[1] + window[3]):
        fail("the button %r is at %s, outside the window %s" % (name, box, window))
    return button


if mode == "program":
    headings = poll("a heading", lambda: find(app, pyatspi.ROLE_HEADING))
    if [h.name for h in headings] != [title]:
        fail("the headings are %s, expected exactly one named %r; the tree:\n%s" %
             ([h.name for h in headings], title, dump(app)))
    print("heading: %r, attributes %s" % (headings[0].name, attributes(headings[0])))

    invoke(pressable("Show hints"), "Show hints")
    pill_name = "Tap anywhere to close hints"
    pills = poll("the hints overlay's close pill, a button %r" % pill_name,
                 lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, pill_name))
    pill = pills[0]
    if len(pills) != 1 or not live(pill):
        fail("the close pill is not one polite live region: %d found, attributes %s" % (len(pills), attributes(pill)))
    heard = announced(pill_name)
    print("close pill: a button %r with the live attribute %s, announced as %r" %
          (pill_name, attributes(pill), heard[0][3]))

    subprocess.run(["xdotool", "key", "Escape"], check=True)
    poll("the overlay gone from the tree after Escape",
         lambda: not find(app, None, pill_name) and find(app, pyatspi.ROLE_PUSH_BUTTON, "Show hints"))
    # The pill's object went with it: asked directly, past the bindings' cache, the program
    # answers with an error, and still answers for the window.
    if name_over_bus(frame) != title:
        fail("the window's name, asked directly, is not %r" % title)
    try:
        name_over_bus(pill)
        fail("the removed close pill still answered")
    except GLib.Error as error:
        if "UnknownObject" not in error.message:
            fail("the removed close pill answered %r, expected an unknown-object error" % error.message)
        print("removed close pill answers: %s" % error.message)
    print("after Escape: no %r in the tree" % pill_name)
else:
    invoke(pressable("Ask for hints"), "Ask for hints")
    banner_text = "No hints on this screen."

    def banner():
        all_nodes = [n for n, _ in nodes(app)]
        texts = [n for n in all_nodes if n.name == banner_text]
        if not texts:
            return None
        # The live region that holds the text: the text itself or an ancestor.
        region = texts[0]
        while region is not None and not live(region):
            region = region.parent
        return region and (region, [n.name for n in all_nodes])

    region, names = poll("the banner %r" % banner_text, banner)
    counted = [n for n in names if re.fullmatch(r"\d+ seconds left", n)]
    figures = [n for n in names if re.search(r"\b\d+\s*s\b", n)]
    if not counted:
        fail("no node labelled 'n seconds left' while the banner is up; the names: %s" % names)
    if figures:
        fail("figures are exposed: %s" % figures)
    heard = announced(banner_text)
    print("banner: %r in a polite live region (%s, attributes %s), announced as %r; countdown %r" %
          (banner_text, region.getRoleName(), attributes(region), heard[0][3], counted[0]))
print("OK")
