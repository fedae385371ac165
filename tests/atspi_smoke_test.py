#!/usr/bin/python3
"""The real application driven as a screen reader drives it, over the AT-SPI bus.

Usage: atspi_smoke_test.py <vantrel executable>

Runs under tests/support/run_atspi.sh (Xvfb, a private session bus, the accessibility bus and
a private home). Starts the application on an empty workspace whose passwords stay on this
computer, so that nothing asks at start; then, through AT-SPI only, presses "Create first
project" by its "Press" action, fills "Project name" through the field's editable text, presses
"Save", and reads the new project back from the window's accessible tree and from the catalog
on disk. Ends the application with SIGTERM, on which it saves and leaves by itself. A failure
names the step that failed.
"""

import json
import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROJECT_NAME = "Harbour Übersicht"
# QStandardPaths' AppLocalDataLocation for the organisation and application names that main()
# sets, and the workspace's folder and catalog file under it.
CATALOG_PATH = ("orbelund", "vantrel", "Vantrel", "workspace-catalog.json")
EMPTY_LOCAL_CATALOG = {
    "version": 5,
    "companyName": "Acme",
    "defaultPasswordStorage": "local",
    "projects": [],
}
BUTTON = {pyatspi.ROLE_PUSH_BUTTON}
DIALOG = {pyatspi.ROLE_DIALOG}
# Qt gives an editable field the role "text"; "entry" is the other role a field may have.
FIELD = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
# The whole run, the application's start included; the ctest timeout is well above it.
DEADLINE_SECONDS = 50


class StepFailed(Exception):
    def __init__(self, step, reason):
        super().__init__(reason)
        self.step = step


def log(message):
    print(message, flush=True)


def wait_for(seconds, probe):
    """probe's first truthy answer within the time, or None. The tree may change under a
    walk: an object that went away meanwhile counts as no answer yet."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            answer = probe()
        except GLib.Error:
            answer = None
        if answer:
            return answer
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.1)


def children(node):
    """The children that node has now; none for an object that went away meanwhile."""
    try:
        count = node.get_child_count()
    except GLib.Error:
        return
    for index in range(max(count, 0)):
        try:
            child = node.get_child_at_index(index)
        except GLib.Error:
            continue
        if child is not None:
            yield child


def walk(node, depth=0):
    """node and its descendants, depth first, each with its depth."""
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def find(root, roles, name):
    """The first showing object of one of the roles and of the name under root, or None."""
    for node, _ in walk(root):
        try:
            if (node.getRole() in roles and node.name == name
                    and node.getState().contains(pyatspi.STATE_SHOWING)):
                return node
        except GLib.Error:
            continue
    return None


def names_under(root):
    names = set()
    for node, _ in walk(root):
        try:
            names.add(node.name)
        except GLib.Error:
            continue
    return names


def tree_text(root, limit=120):
    lines = []
    for node, depth in walk(root):
        try:
            lines.append(f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}")
        except GLib.Error:
            continue
        if len(lines) >= limit:
            lines.append("  …")
            break
    return "\n".join(lines)


def press(button, step):
    """Triggers the button's "Press" action, as a screen reader does."""
    try:
        action = button.queryAction()
    except NotImplementedError:
        raise StepFailed(step, f"{button.name!r} offers no Action interface")
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        raise StepFailed(step, f"{button.name!r} has no \"Press\" action (it has {names})")
    if not action.doAction(names.index("Press")):
        raise StepFailed(step, f"the \"Press\" action of {button.name!r} reported failure")


def catalog_projects(path):
    try:
        with open(path, encoding="utf-8") as file:
            return [project.get("name") for project in json.load(file).get("projects", [])]
    except (OSError, ValueError, AttributeError):
        return None


def application_of(pid):
    for application in children(pyatspi.Registry.getDesktop(0)):
        if application.get_process_id() == pid:
            return application
    return None


def drive(app, catalog):
    step = "find the application on the AT-SPI desktop"
    application = wait_for(20, lambda: app.poll() is None and application_of(app.pid))
    if app.poll() is not None:
        raise StepFailed(step, f"the application exited with status {app.returncode}")
    if not application:
        raise StepFailed(step, f"no application of process {app.pid} after 20 s")
    # Every question goes to the application itself: nothing read earlier is reused.
    application.setCacheMask(pyatspi.cache.NONE)
    log(f"ok: {step}: {application.name!r}")

    try:
        step = "find the button \"Create first project\""
        create = wait_for(20, lambda: find(application, BUTTON,
                                           "Create first project"))
        if not create:
            raise StepFailed(step, "no showing push button of that name after 20 s")
        log(f"ok: {step}")

        step = "press \"Create first project\" by its \"Press\" action"
        press(create, step)
        dialog = wait_for(10, lambda: find(application, DIALOG, "Create project"))
        if not dialog:
            raise StepFailed(step, "the action was taken, but no dialog \"Create project\" "
                                   "showed within 10 s")
        log(f"ok: {step}: the dialog \"Create project\" shows")

        step = "fill \"Project name\" through its editable text"
        field = find(dialog, FIELD, "Project name")
        if not field:
            raise StepFailed(step, "the dialog shows no entry \"Project name\"")
        try:
            editable = field.queryEditableText()
        except NotImplementedError:
            raise StepFailed(step, "the field offers no EditableText interface")
        if not editable.setTextContents(PROJECT_NAME):
            raise StepFailed(step, "setTextContents reported failure")
        text = field.queryText()
        if not wait_for(5, lambda: text.getText(0, -1) == PROJECT_NAME):
            raise StepFailed(step, f"the field reads {text.getText(0, -1)!r} after 5 s")
        log(f"ok: {step}")

        step = "press \"Save\" in the dialog"
        save = find(dialog, BUTTON, "Save")
        if not save:
            raise StepFailed(step, "the dialog shows no push button \"Save\"")
        press(save, step)
        if not wait_for(10, lambda: not find(application, DIALOG,
                                             "Create project")):
            error = field.description
            raise StepFailed(step, "the dialog \"Create project\" still shows after 10 s"
                             + (f"; the name field says {error!r}" if error else ""))
        log(f"ok: {step}: the dialog closed")

        step = "read the new project in the window"
        if not wait_for(10, lambda: PROJECT_NAME in names_under(application)):
            raise StepFailed(step, f"no accessible object named {PROJECT_NAME!r} after 10 s")
        log(f"ok: {step}")

        step = "read the new project in the catalog on disk"
        if not wait_for(10, lambda: PROJECT_NAME in (catalog_projects(catalog) or [])):
            raise StepFailed(step, f"{catalog} lists the projects {catalog_projects(catalog)}")
        log(f"ok: {step}")
    except StepFailed:
        if app.poll() is None:
            try:
                log("The application's accessible tree:\n" + tree_text(application))
            except GLib.Error as error:
                log(f"(the accessible tree could not be read: {error})")
        raise

    step = "end the application with SIGTERM"
    app.send_signal(signal.SIGTERM)
    try:
        status = app.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise StepFailed(step, "the application still runs 15 s after SIGTERM")
    if status != 0:
        raise StepFailed(step, f"the application exited with status {status}")
    if PROJECT_NAME not in (catalog_projects(catalog) or []):
        raise StepFailed(step, f"after the exit {catalog} lists {catalog_projects(catalog)}")
    log(f"ok: {step}: exit status 0, the project kept")


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if not os.environ.get("XDG_DATA_HOME") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("FAIL: run this through tests/support/run_atspi.sh", file=sys.stderr)
        return 2
    catalog = os.path.join(os.environ["XDG_DATA_HOME"], *CATALOG_PATH)
    os.makedirs(os.path.dirname(catalog), mode=0o700)
    with open(catalog, "w", encoding="utf-8") as file:
        json.dump(EMPTY_LOCAL_CATALOG, file)

    def out_of_time(*_):
        raise StepFailed("finish in time", f"the test was not done after {DEADLINE_SECONDS} s")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(DEADLINE_SECONDS)
    started = time.monotonic()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    output_path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "vantrel-output.txt")
    with open(output_path, "w+", encoding="utf-8", errors="replace") as output:
        app = subprocess.Popen([sys.argv[1]], env=environment, stdin=subprocess.DEVNULL,
                               stdout=output, stderr=subprocess.STDOUT)
        try:
            drive(app, catalog)
        except StepFailed as failure:
            signal.alarm(0)
            output.seek(0)
            printed = output.read().strip()
            if printed:
                log("The application's output:\n" + printed[-4000:])
            log(f"FAIL at step \"{failure.step}\": {failure}")
            return 1
        finally:
            signal.alarm(0)
            if app.poll() is None:
                app.kill()
                app.wait()
    log(f"PASS in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
