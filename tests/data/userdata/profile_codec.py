#!/usr/bin/env python3
"""A reader and writer of the stored profile file built only on Python's json, gzip and base64.

  profile_codec.py write MODULE_JSON_FILE PROFILE_FILE   wrap module JSON text as a stored profile
  profile_codec.py read PROFILE_FILE                     check the file's form, print the module JSON

The file is UTF-8 JSON {"m_CommonUserDataLoader": {"V": 1, "D": TEXT}}, where TEXT is the module's
JSON text as UTF-16-LE without byte-order mark, gzip-compressed, then standard Base64 with padding.
"""
import base64
import gzip
import io
import json
import sys


def write(module_path, profile_path):
    with open(module_path, encoding="utf-8") as f:
        module_text = f.read()
    raw = io.BytesIO()
    # A file name and a time stamp in the header, as a desktop gzip tool writes them.
    with gzip.GzipFile(filename="module.json", mode="wb", fileobj=raw, mtime=1700000000) as z:
        z.write(module_text.encode("utf-16-le"))
    data = base64.b64encode(raw.getvalue()).decode("ascii")
    with open(profile_path, "w", encoding="utf-8") as f:
        f.write(json.dumps({"m_CommonUserDataLoader": {"V": 1, "D": data}}))


def read(profile_path):
    with open(profile_path, "rb") as f:
        raw = f.read()
    assert not raw.startswith(b"\xef\xbb\xbf"), "byte-order mark in the profile file"
    top = json.loads(raw.decode("utf-8"))
    assert list(top) == ["m_CommonUserDataLoader"], list(top)
    loader = top["m_CommonUserDataLoader"]
    assert list(loader) == ["V", "D"], list(loader)
    assert loader["V"] == 1 and isinstance(loader["V"], int), loader["V"]
    packed = base64.b64decode(loader["D"], validate=True)
    assert base64.b64encode(packed).decode("ascii") == loader["D"], "not canonical padded Base64"
    utf16 = gzip.decompress(packed)
    assert not utf16.startswith(b"\xff\xfe"), "byte-order mark in the module text"
    module = json.loads(utf16.decode("utf-16-le"))
    print(json.dumps(module))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        sys.exit(__doc__)
