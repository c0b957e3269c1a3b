#!/usr/bin/env python3
"""Packs a built Windows tree into the release zip, the same bytes for the same commit wherever it is built.

Usage: package_release.py BUILD_DIR SOURCE_DIR OUT_DIR
Writes OUT_DIR/paromin-<version>-win-x64.zip and OUT_DIR/SHA256SUMS and prints the zip's path.

Entries are written in a fixed order with one fixed time (the commit's, through SOURCE_DATE_EPOCH) and fixed
attributes, so nothing of the machine, the folder or the hour of the build reaches the archive.
"""
import hashlib
import os
import re
import struct
import subprocess
import sys
import time
import zipfile
import zlib

WINDRES = "x86_64-w64-mingw32-windres"


def exe_version(exe_path):
    """The FILEVERSION of the executable's version resource, as "a.b.c.d"."""
    dump = subprocess.run([WINDRES, "-i", exe_path, "-J", "coff", "-O", "rc"], check=True, capture_output=True,
                          text=True, errors="replace").stdout
    match = re.search(r"^\s*FILEVERSION\s+(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", dump, re.M)
    if not match:
        raise SystemExit(f"{exe_path}: no version resource")
    return ".".join(match.groups())


def release_version(file_version):
    # The fourth number is a build number that users never see; a release is named by the first three.
    return ".".join(file_version.split(".")[:3])


def user_text(text):
    """Notepad on every supported Windows reads UTF-8 with a BOM and CR LF line ends."""
    return b"\xef\xbb\xbf" + text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def fixed_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    seconds = int(epoch) if epoch and epoch.isdigit() else 315532800  # 1980-01-01, the earliest a zip can hold
    seconds = max(seconds, 315532800)
    # Zip times have two-second steps and no time zone: UTC keeps them independent of the machine's zone.
    return time.gmtime(seconds)[:6]


def unicode_path_extra(name_bytes):
    # The Info-ZIP Unicode Path field, for unpackers that ignore the UTF-8 flag on the Korean file name.
    body = struct.pack("<BI", 1, zlib.crc32(name_bytes)) + name_bytes
    return struct.pack("<HH", 0x7075, len(body)) + body


def add(archive, name, data, when, executable=False):
    info = zipfile.ZipInfo(name, date_time=when)
    info.create_system = 3
    info.external_attr = (0o755 if executable else 0o644) << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    if any(ord(c) > 127 for c in name):
        info.extra = unicode_path_extra(name.encode("utf-8"))
    archive.writestr(info, data, compresslevel=9)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    build_dir, source_dir, out_dir = sys.argv[1:]
    exe = os.path.join(build_dir, "paromin.exe")
    data_exe = os.path.join(build_dir, "paromin-data.exe")
    file_version = exe_version(exe)
    version = release_version(file_version)
    release_dir = os.path.join(source_dir, "res", "release")

    with open(os.path.join(release_dir, "readme-ko.txt"), encoding="utf-8") as f:
        readme = f.read().replace("{VERSION}", version)
    with open(os.path.join(source_dir, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    with open(os.path.join(release_dir, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8") as f:
        notices = f.read()

    os.makedirs(out_dir, exist_ok=True)
    zip_name = f"paromin-{version}-win-x64.zip"
    zip_path = os.path.join(out_dir, zip_name)
    when = fixed_time()
    partial = zip_path + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        folder = zipfile.ZipInfo("paromin/", date_time=when)
        folder.create_system = 3
        folder.external_attr = (0o40755 << 16) | 0x10
        archive.writestr(folder, b"")
        for name, path in (("paromin.exe", exe), ("paromin-data.exe", data_exe)):
            with open(path, "rb") as f:
                add(archive, "paromin/" + name, f.read(), when, executable=True)
        add(archive, "paromin/읽어보기.txt", user_text(readme), when)
        add(archive, "paromin/LICENSE.txt", user_text(licence), when)
        add(archive, "paromin/THIRD-PARTY-NOTICES.txt", user_text(notices), when)
    os.replace(partial, zip_path)

    with open(zip_path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with open(os.path.join(out_dir, "SHA256SUMS"), "w", encoding="ascii", newline="\n") as f:
        f.write(f"{digest}  {zip_name}\n")
    print(zip_path)


if __name__ == "__main__":
    main()
