#!/usr/bin/env python3
# A stand-in for a browser whose page is slow to give its first answer, as a page is while its
# renderer is still starting on a busy machine. Takes the browser's arguments, serves DevTools on
# a free loopback port named in the profile's port file, lists one page target, and answers every
# command on the page's WebSocket with an empty result: the first one only after
# VANTREL_TEST_PAGE_FIRST_ANSWER_MS milliseconds, or never when that is "never". Runs until it
# is ended; its command line holds the profile like a browser's.
import base64
import hashlib
import json
import os
import socket
import struct
import sys
import threading
import time

WEBSOCKET_GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def profile_directory():
    for argument in sys.argv[1:]:
        if argument.startswith("--user-data-dir="):
            return argument[len("--user-data-dir="):]
    sys.exit("no --user-data-dir")


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def read_frame(connection):
    first, second = read_exactly(connection, 2)
    length = second & 0x7F
    if length == 126:
        length = struct.unpack(">H", read_exactly(connection, 2))[0]
    elif length == 127:
        length = struct.unpack(">Q", read_exactly(connection, 8))[0]
    mask = read_exactly(connection, 4) if second & 0x80 else b"\0\0\0\0"
    payload = read_exactly(connection, length)
    return first & 0x0F, bytes(byte ^ mask[index % 4] for index, byte in enumerate(payload))


def send_text(connection, text):
    data = text.encode()
    if len(data) < 126:
        header = struct.pack(">BB", 0x81, len(data))
    elif len(data) < 65536:
        header = struct.pack(">BBH", 0x81, 126, len(data))
    else:
        header = struct.pack(">BBQ", 0x81, 127, len(data))
    connection.sendall(header + data)


def serve_page(connection, first_answer):
    answered = False
    while True:
        opcode, payload = read_frame(connection)
        if opcode == 0x8:
            return
        if opcode != 0x1:
            continue
        command = json.loads(payload)
        if not answered:
            if first_answer is None:
                continue
            time.sleep(first_answer)
            answered = True
        send_text(connection, json.dumps({"id": command["id"], "result": {}}))


def handle(connection, port, first_answer):
    with connection:
        request = b""
        while b"\r\n\r\n" not in request:
            chunk = connection.recv(4096)
            if not chunk:
                return
            request += chunk
        head = request.split(b"\r\n\r\n", 1)[0].decode("latin-1").split("\r\n")
        path = head[0].split(" ")[1]
        headers = {line.split(":", 1)[0].strip().lower(): line.split(":", 1)[1].strip()
                   for line in head[1:] if ":" in line}
        if path == "/json/list":
            body = json.dumps([{
                "id": "stand-in", "type": "page", "title": "", "url": "about:blank",
                "webSocketDebuggerUrl": "ws://127.0.0.1:%d/devtools/page/stand-in" % port,
            }]).encode()
            connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                               b"Content-Length: %d\r\nConnection: close\r\n\r\n" % len(body) + body)
            return
        if path == "/devtools/page/stand-in" and "sec-websocket-key" in headers:
            accept = base64.b64encode(hashlib.sha1(
                headers["sec-websocket-key"].encode() + WEBSOCKET_GUID).digest())
            connection.sendall(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                               b"Connection: Upgrade\r\nSec-WebSocket-Accept: " + accept + b"\r\n\r\n")
            try:
                serve_page(connection, first_answer)
            except (ConnectionError, OSError):
                pass
            return
        connection.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")


def main():
    setting = os.environ.get("VANTREL_TEST_PAGE_FIRST_ANSWER_MS", "0")
    first_answer = None if setting == "never" else int(setting) / 1000.0
    profile = profile_directory()
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    port = listener.getsockname()[1]
    # Written whole under another name first, as the browser's own port file appears complete.
    port_file = os.path.join(profile, "DevToolsActivePort")
    with open(port_file + ".new", "w") as file:
        file.write("%d\n/devtools/browser/stand-in\n" % port)
    os.replace(port_file + ".new", port_file)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=handle, args=(connection, port, first_answer), daemon=True).start()


main()
