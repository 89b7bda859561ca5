#!/usr/bin/env python3
"""Compares what capture-checks sent with what the check acceptor kept.

usage: compare.py OUTPUT_FOLDER SAVE_FOLDER

OUTPUT_FOLDER is capture-checks' output folder (manifest.tsv and the image files);
SAVE_FOLDER the acceptor's --save folder. Every check the manifest lists as "sent" must have
arrived once, with the same numbers and code line and its front and rear image files byte
for byte. Prints one line per check that did not, then a summary line; exits 0 when every
sent check arrived whole, 1 when one did not, 2 for bad usage or an unreadable manifest.
"""

import os
import sys
import urllib.parse

FIELDS = (("acctnum", "account"), ("routnum", "routing"), ("checknum", "check"),
          ("micr", "codeline"))


def unescape(field):
    if field == "-":
        return ""
    out, i = [], 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field):
            out.append({"t": "\t", "r": "\r", "n": "\n", "\\": "\\"}.get(field[i + 1], field[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_manifest(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = lines[0].split("\t")
    return [dict(zip(header, (unescape(v) for v in line.split("\t")))) for line in lines[1:] if line]


def read_received(folder):
    """The received checks by the front file name they were sent with."""
    received = {}
    for entry in sorted(os.listdir(folder)):
        path = os.path.join(folder, entry)
        fields_file = os.path.join(path, "fields.tsv")
        if not os.path.isfile(fields_file):
            continue
        fields = {}
        with open(fields_file, encoding="ascii") as f:
            for line in f.read().splitlines():
                name, _, value = line.partition("\t")
                fields[urllib.parse.unquote(name)] = urllib.parse.unquote(value)
        files = {}
        for name in os.listdir(path):
            stem = name.split(".")[0]
            if stem in ("front", "rear"):
                with open(os.path.join(path, name), "rb") as f:
                    files[stem] = f.read()
        received.setdefault(fields.get("check_front_filename", ""), []).append((entry, fields, files))
    return received


def read_bytes(folder, name):
    if not name:
        return None
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    out_dir, save_dir = argv[1], argv[2]
    try:
        checks = [c for c in read_manifest(os.path.join(out_dir, "manifest.tsv"))
                  if c.get("outcome") == "sent"]
        received = read_received(save_dir)
    except (OSError, IndexError, UnicodeDecodeError) as e:
        print("cannot read: %s" % e, file=sys.stderr)
        return 2
    whole = 0
    for c in checks:
        label = "check %s (document %s)" % (c["check"], c["doc"])
        copies = received.get(c["front"], [])
        if len(copies) != 1:
            print("%s: received %d times" % (label, len(copies)))
            continue
        _, fields, files = copies[0]
        problems = ["%s differs" % sent for got, sent in FIELDS if fields.get(got, "") != c[sent]]
        for side in ("front", "rear"):
            sent = read_bytes(out_dir, c[side])
            if sent != files.get(side):
                problems.append("%s image differs" % side)
        if problems:
            print("%s: %s" % (label, ", ".join(problems)))
        else:
            whole += 1
    print("%d of %d sent checks arrived whole (numbers, code line and images byte for byte)"
          % (whole, len(checks)))
    return 0 if whole == len(checks) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
