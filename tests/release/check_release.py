#!/usr/bin/env python3
"""Packs the build's executables as a release and checks what a user unpacks.

Usage: check_release.py BUILD_DIR SOURCE_DIR
"""
import hashlib
import os
import subprocess
import sys
import tempfile
import zipfile

EXPECTED = ["paromin/", "paromin/paromin.exe", "paromin/paromin-data.exe", "paromin/읽어보기.txt",
            "paromin/LICENSE.txt", "paromin/THIRD-PARTY-NOTICES.txt"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def pack(build_dir, source_dir, out_dir, zone):
    env = dict(os.environ, TZ=zone, SOURCE_DATE_EPOCH="1797439263")
    packer = os.path.join(source_dir, "scripts", "lib", "package_release.py")
    result = subprocess.run([sys.executable, packer, build_dir, source_dir, out_dir], env=env, check=True,
                            capture_output=True, text=True)
    return result.stdout.strip()


def user_text_ok(name, data):
    check(data.startswith(b"\xef\xbb\xbf"), f"{name} starts with a UTF-8 BOM")
    check(b"\n" not in data.replace(b"\r\n", b""), f"{name} has CR LF line ends only")
    try:
        return data[3:].decode("utf-8")
    except UnicodeDecodeError:
        check(False, f"{name} is UTF-8")
        return ""


def main():
    build_dir, source_dir = sys.argv[1:3]
    sys.path.insert(0, os.path.join(source_dir, "scripts", "lib"))
    import package_release

    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        zip_path = pack(build_dir, source_dir, first, "UTC")
        again = pack(build_dir, source_dir, second, "Asia/Seoul")
        with open(zip_path, "rb") as a, open(again, "rb") as b:
            zip_bytes = a.read()
            check(zip_bytes == b.read(), "packing the same build twice, in other folders and zones, gives the same zip")

        version = os.path.basename(zip_path)[len("paromin-"):-len("-win-x64.zip")]
        with open(os.path.join(first, "SHA256SUMS"), encoding="ascii") as f:
            check(f.read() == f"{hashlib.sha256(zip_bytes).hexdigest()}  {os.path.basename(zip_path)}\n",
                  "SHA256SUMS names the zip with its digest")

        with zipfile.ZipFile(zip_path) as archive:
            check(archive.namelist() == EXPECTED, f"entries are {EXPECTED}, not {archive.namelist()}")
            for name in ("paromin.exe", "paromin-data.exe"):
                with open(os.path.join(build_dir, name), "rb") as f:
                    check(archive.read("paromin/" + name) == f.read(), f"{name} equals the build's output")
            readme = user_text_ok("읽어보기.txt", archive.read("paromin/읽어보기.txt"))
            check(f"파로민 (Paromin) {version}" in readme, "the read-me names the version")
            licence = user_text_ok("LICENSE.txt", archive.read("paromin/LICENSE.txt"))
            check("MIT License" in licence and "Paromin developers" in licence, "LICENSE.txt is the MIT licence")
            notices = user_text_ok("THIRD-PARTY-NOTICES.txt", archive.read("paromin/THIRD-PARTY-NOTICES.txt"))
            for text in ("winpthreads", "GCC RUNTIME LIBRARY EXCEPTION", "GNU GENERAL PUBLIC LICENSE"):
                check(text in notices, f"THIRD-PARTY-NOTICES.txt carries {text}")
            unpacked = os.path.join(second, "paromin.exe")
            with open(unpacked, "wb") as f:
                f.write(archive.read("paromin/paromin.exe"))
            file_version = package_release.exe_version(unpacked)
            check(package_release.release_version(file_version) == version,
                  f"paromin.exe's version resource {file_version} matches the zip's {version}")

    if failures:
        print(f"{len(failures)} release checks failed")
        return 1
    print(f"release {version}: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
