#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target under fuzz/corpus/<target>/.

Text targets get small hand-written files: deck lines, settings lines, registry scripts
(the upload control's own scripts among them) and bitmap files. The targets that decode
their input into calls and values get byte patterns of a few sizes: the fuzzer finds the
structure from them. Run it again after changing it; the output is the same every time.
"""
import pathlib
import random
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"


def write(target, name, data):
    d = CORPUS / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def patterns(target):
    rng = random.Random(target)
    write(target, "zeros", bytes(64))
    write(target, "ones", b"\xff" * 64)
    write(target, "counting", bytes(range(256)))
    for n in (16, 200, 1500):
        write(target, "random-%d" % n, bytes(rng.randrange(256) for _ in range(n)))


def bmp(width, height, bits, palette_colors):
    stride = ((width * bits + 31) // 32) * 4
    pixels = bytes((x * 37 + y * 11) & 0xFF for y in range(height) for x in range(stride))
    palette = b"".join(struct.pack("<BBBB", c, c, c, 0) for c in
                       (range(0, 256, 256 // palette_colors) if palette_colors else []))
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 3780, 3780,
                       palette_colors, 0)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def main():
    write("deck_fuzzer", "valid",
          "# routing account number amount payee\n"
          "011000015 000123456789 1042 125.50 Jane Roe\n"
          "021000021 9876543210 7 7\n\n")
    write("deck_fuzzer", "bad-lines", "011000016 12 123456789 1.5\nnot a check\n")
    write("deck_fuzzer", "long-fields", "011000015 " + "1" * 40 + " " + "9" * 20 + " 99999999999.99\n")
    write("settings_fuzzer", "all-keys",
          "deck_seed = 7\ndeck_size = 12\njam_at = 3\ndouble_feed_at = 0\n"
          "feeder_empty_after = -1\nunreadable_codeline_at = 2\nmissing_rear_at = 4\n"
          "cover_open = false\ndelay_ms = 0\n# comment\n")
    write("settings_fuzzer", "deck-file", "deck_file = /nonexistent/deck.txt\n")
    write("settings_fuzzer", "bad", "deck_size = 100001\ndeck_size = 1\nunknown = 1\ncover_open = maybe\n")
    # Registry scripts: the options are the last three bytes (value, wide, per-user).
    for name in ("remitra.rgs", "remitra_module.rgs"):
        write("registrar_fuzzer", name, (ROOT / "upload_control" / name).read_bytes() + b"\x00\x00\x00")
    write("registrar_fuzzer", "quotes-and-values",
          "HKCU\n{\n\tNoRemove Software\n\t{\n\t\tForceRemove 'It''s %VALUE%' = s '%%%MODULE%'\n"
          "\t\t{\n\t\t\tval Count = d 0x10\n\t\t\tval Name = s '%CLSID%'\n\t\t\tDelete Gone\n"
          "\t\t}\n\t}\n}\n\x01\x00\x01")
    write("print_image_fuzzer", "gray-8bit.bmp", bmp(9, 5, 8, 256))
    write("print_image_fuzzer", "bitonal.bmp", bmp(17, 3, 1, 2))
    write("print_image_fuzzer", "rgb-24bit.bmp", bmp(4, 4, 24, 0))
    write("print_image_fuzzer", "truncated.bmp", bmp(9, 5, 8, 256)[:70])
    for target in ("brellix_invoke_fuzzer", "remitra_invoke_fuzzer", "variant_change_type_fuzzer"):
        patterns(target)


if __name__ == "__main__":
    main()
