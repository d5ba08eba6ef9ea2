#!/usr/bin/env python3
"""Writes fuzz_seeds/zip64_records.xlsx: the small workbook answer_rules.xlsx again, with every
record in its zip64 form (local and directory extra fields, the zip64 end record and its
locator), as an archiver writes a package of more than 65535 parts or beyond 4 GiB, so the
fuzzer starts from the zip64 reading path without a seed of that size.

    python3 platform/office/opc/testing/make_zip64_seed.py
"""
import pathlib
import zipfile

SEEDS = pathlib.Path(__file__).resolve().parent.parent / "fuzz_seeds"


def main():
    source = SEEDS / "answer_rules.xlsx"
    target = SEEDS / "zip64_records.xlsx"
    # Limits of zero make the writer use the zip64 form for every size, offset and count.
    zipfile.ZIP64_LIMIT = 0
    zipfile.ZIP_FILECOUNT_LIMIT = 0
    with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
        for info in old.infolist():
            data = old.read(info)
            entry = zipfile.ZipInfo(info.filename, date_time=info.date_time)
            entry.compress_type = zipfile.ZIP_DEFLATED
            with new.open(entry, "w", force_zip64=True) as out:
                out.write(data)
    # The end record's count, size and offset marked as held by the zip64 end record, as they
    # are when they do not fit, so a reader must take them from there.
    data = bytearray(target.read_bytes())
    end = data.rindex(b"PK\x05\x06")
    data[end + 8:end + 20] = b"\xff" * 12
    target.write_bytes(bytes(data))


if __name__ == "__main__":
    main()
