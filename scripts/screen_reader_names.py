#!/usr/bin/python3
"""Lists what a screen reader such as Orca is told about Quilvane's windows, read from the
accessibility bus (AT-SPI): each control's role, name and description. It presses "Closest Color"
and then the best result through the bus, as a screen reader user would, so the results and the
Design View are listed as they are after a conversion. Run by scripts/screen_reader_names.sh, which
starts the program on a bus of its own; exits 1 when a window or a name is missing."""
import sys
import time

import pyatspi

LIMIT_S = 15


def wait_for(find, what):
    """The first non-empty answer of find() within the time limit, or an exit naming `what`."""
    end = time.monotonic() + LIMIT_S
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:  # the tree changes while it is read: ask again
            found = None
        if found:
            return found
        time.sleep(0.2)
    desktop = pyatspi.Registry.getDesktop(0)
    names = [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)]
    sys.exit(f"screen_reader_names: {what} not found on the accessibility bus within {LIMIT_S} s "
             f"(programs there: {', '.join(names) or 'none'})")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == "quilvane":
            return app
    return None


def window(app, title):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == title:
            return child
    return None


def walk(node, depth=0):
    """Every node under `node`, depth first, with its depth."""
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, predicate):
    for node, _ in walk(root):
        if predicate(node):
            return node
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def report(root):
    """Prints the tree; returns the controls a user acts on that have no name."""
    unnamed = []
    acting = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON,
              pyatspi.ROLE_IMAGE, pyatspi.ROLE_ENTRY}
    for node, depth in walk(root):
        if not showing(node) and depth > 0:
            continue
        role = node.getRoleName()
        line = f"{'  ' * depth}{role} \"{node.name}\""
        if node.description:
            line += f" - {node.description}"
        print(line)
        if node.getRole() in acting and not node.name.strip():
            unnamed.append(line.strip())
    return unnamed


def main():
    app = wait_for(application, "the quilvane program")
    main_window = wait_for(lambda: window(app, "Quilvane"), 'the window "Quilvane"')
    convert = wait_for(lambda: find(main_window, lambda n: n.name == "Closest Color"), '"Closest Color"')
    press(convert)
    best = wait_for(lambda: find(main_window, lambda n: n.name.endswith(", best")), "the best result")
    unnamed = report(main_window)
    print()
    press(best)
    design_view = wait_for(lambda: window(app, "Design View"), 'the window "Design View"')
    wait_for(lambda: find(design_view, lambda n: n.name.startswith("Colour 1")), "the legend")
    unnamed += report(design_view)
    if unnamed:
        print("\nWithout a name:\n" + "\n".join(unnamed), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
