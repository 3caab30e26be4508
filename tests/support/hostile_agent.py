#!/usr/bin/env python3
"""A misbehaving SNMP agent for tests: it answers GetRequests on 127.0.0.1:161
the way broken or hostile devices do.

The chosen behaviour applies to every datagram of the first request it sees
(so retries get the same treatment); every later request, told apart by its
request id, gets a correct answer, which shows whether the manager still works
after the bad one. It prints "ready" once it listens and "request <id>" for
every GetRequest it receives, so a test can count datagrams.
"""

import argparse
import random
import select
import socket
import sys
import time

NORMAL_TEXT = b"hostile agent says hello"
# A description of 8,000 characters, and 30,000 bytes that read as no text.
LONG_TEXT = b"A long description. " * 400
BINARY_BLOCK = bytes(range(256)) * 117 + bytes(range(48))

# Error statuses sent with a real value in the first binding, as some agents do: the status
# alone says that there is no value. Each comes as "<error>-with-<value>".
ERRORS = {"too-big": 1, "no-such-name": 2, "gen-err": 5}
ERROR_VALUES = {"string": (0x04, b"value despite the error"), "integer": (0x02, b"\x2a")}
ERRORS_WITH_VALUES = tuple(f"{error}-with-{value}" for error in ERRORS for value in ERROR_VALUES)

MODES = (
    "normal",
    "silent",
    "truncated",
    "garbage",
    "wrong-length",
    "other-id",
    "other-id-then-right",
    "empty-list",
    "gen-err",
    "other-oid",
    "big-string",
    "long-text",
    "binary-block",
    "no-such-object",
    "no-such-instance",
    "end-of-mib-view",
    "late",
    "junk-burst",
) + ERRORS_WITH_VALUES


def encode_length(n):
    if n < 0x80:
        return bytes([n])
    body = n.to_bytes((n.bit_length() + 7) // 8, "big")
    return bytes([0x80 | len(body)]) + body


def tlv(tag, body):
    return bytes([tag]) + encode_length(len(body)) + body


def encode_int(n):
    return tlv(0x02, n.to_bytes(max(1, (n.bit_length() + 8) // 8), "big", signed=True))


def encode_oid(ids):
    body = bytearray([40 * ids[0] + ids[1]])
    for sub in ids[2:]:
        chunk = [sub & 0x7F]
        sub >>= 7
        while sub:
            chunk.append(0x80 | (sub & 0x7F))
            sub >>= 7
        body += bytes(reversed(chunk))
    return tlv(0x06, bytes(body))


def decode_tlv(data, pos):
    """Returns (tag, value bytes, position after the element)."""
    tag = data[pos]
    length = data[pos + 1]
    pos += 2
    if length & 0x80:
        count = length & 0x7F
        length = int.from_bytes(data[pos:pos + count], "big")
        pos += count
    if pos + length > len(data):
        raise ValueError("element runs past the datagram")
    return tag, data[pos:pos + length], pos + length


def decode_oid(body):
    ids = [body[0] // 40, body[0] % 40]
    sub = 0
    for b in body[1:]:
        sub = (sub << 7) | (b & 0x7F)
        if not b & 0x80:
            ids.append(sub)
            sub = 0
    return ids


def parse_get_request(data):
    """Returns (version, community, request id, first OID) of a GetRequest."""
    tag, message, _ = decode_tlv(data, 0)
    if tag != 0x30:
        raise ValueError("not a message")
    _, version, pos = decode_tlv(message, 0)
    _, community, pos = decode_tlv(message, pos)
    tag, pdu, _ = decode_tlv(message, pos)
    if tag != 0xA0:
        raise ValueError("not a GetRequest")
    _, request_id, pos = decode_tlv(pdu, 0)
    _, _, pos = decode_tlv(pdu, pos)
    _, _, pos = decode_tlv(pdu, pos)
    _, bindings, _ = decode_tlv(pdu, pos)
    _, binding, _ = decode_tlv(bindings, 0)
    _, oid, _ = decode_tlv(binding, 0)
    return (int.from_bytes(version, "big"), community,
            int.from_bytes(request_id, "big", signed=True), decode_oid(oid))


def response(version, community, request_id, bindings, error_status=0, error_index=0):
    pdu = (encode_int(request_id) + encode_int(error_status) + encode_int(error_index)
           + tlv(0x30, b"".join(tlv(0x30, encode_oid(oid) + value) for oid, value in bindings)))
    return tlv(0x30, encode_int(version) + tlv(0x04, community) + tlv(0xA2, pdu))


def answers(mode, version, community, request_id, oid, rng):
    """The datagrams to send for one request, each as (delay in seconds, bytes)."""
    def reply(bindings=None, request=request_id, **kw):
        if bindings is None:
            bindings = [(oid, tlv(0x04, NORMAL_TEXT))]
        return response(version, community, request, bindings, **kw)

    if mode == "normal":
        return [(0, reply())]
    if mode == "silent":
        return []
    if mode == "truncated":
        whole = reply()
        return [(0, whole[:len(whole) // 2])]
    if mode == "garbage":
        return [(0, bytes(rng.randrange(256) for _ in range(64)))]
    if mode == "wrong-length":
        whole = bytearray(reply())
        whole[1] += 9  # the message claims nine bytes it does not carry
        return [(0, bytes(whole))]
    if mode == "other-id":
        return [(0, reply(request=request_id + 1))]
    if mode == "other-id-then-right":
        return [(0, reply(request=request_id + 1)), (0.02, reply())]
    if mode == "empty-list":
        return [(0, reply(bindings=[]))]
    if mode == "gen-err":
        return [(0, reply(bindings=[(oid, b"\x05\x00")], error_status=5, error_index=1))]
    if mode in ERRORS_WITH_VALUES:
        error, value = mode.split("-with-")
        tag, body = ERROR_VALUES[value]
        # tooBig names no binding, so its error index is 0 (RFC 3416, 4.2.1).
        index = 0 if error == "too-big" else 1
        return [(0, reply(bindings=[(oid, tlv(tag, body))], error_status=ERRORS[error],
                          error_index=index))]
    if mode == "other-oid":
        return [(0, reply(bindings=[([1, 3, 6, 1, 2, 1, 1, 5, 0], tlv(0x04, b"not asked for"))]))]
    if mode == "big-string":
        return [(0, reply(bindings=[(oid, tlv(0x04, b"A" * 65000))]))]
    if mode == "long-text":
        return [(0, reply(bindings=[(oid, tlv(0x04, LONG_TEXT))]))]
    if mode == "binary-block":
        return [(0, reply(bindings=[(oid, tlv(0x04, BINARY_BLOCK))]))]
    if mode == "no-such-object":
        return [(0, reply(bindings=[(oid, b"\x80\x00")]))]
    if mode == "no-such-instance":
        return [(0, reply(bindings=[(oid, b"\x81\x00")]))]
    if mode == "end-of-mib-view":
        return [(0, reply(bindings=[(oid, b"\x82\x00")]))]
    if mode == "late":
        return [(1.2, reply())]
    if mode == "junk-burst":
        junk = [(0, bytes(rng.randrange(256) for _ in range(rng.randrange(1, 200))))
                for _ in range(200)]
        return junk + [(0.01, reply())]
    raise ValueError(mode)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("mode", choices=MODES)
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=161)
    args = parser.parse_args()

    rng = random.Random(161)
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind((args.address, args.port))
    print("ready", flush=True)

    hostile_request = None
    pending = []  # (due time, bytes, peer)
    while True:
        timeout = max(0.0, min(p[0] for p in pending) - time.monotonic()) if pending else None
        readable, _, _ = select.select([sock], [], [], timeout)
        if readable:
            data, peer = sock.recvfrom(65535)
            try:
                version, community, request_id, oid = parse_get_request(data)
            except (ValueError, IndexError):
                continue
            print(f"request {request_id}", flush=True)
            if hostile_request is None:
                hostile_request = request_id
            mode = args.mode if request_id == hostile_request else "normal"
            now = time.monotonic()
            for delay, datagram in answers(mode, version, community, request_id, oid, rng):
                pending.append((now + delay, datagram, peer))
        now = time.monotonic()
        for item in [p for p in pending if p[0] <= now]:
            pending.remove(item)
            sock.sendto(item[1], item[2])


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(0)
