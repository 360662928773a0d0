#!/usr/bin/env python3
"""Checks a PDF of the Windows build against the Debian build's.

  compare-pdf.py words WINDOWS.pdf DEBIAN.pdf
      the same words, page by page, each box within 0.1 mm, and the same
      drawing: the pages at 100 dpi differ in at most 0.1 % of their pixels
  compare-pdf.py symbols WINDOWS.pdf PAYLOADS
      every QR symbol of the PDF decodes to one of the payloads (the bytes
      nalogar-export --payload writes), each payload once

Prints one line of what it found; exits 1 when they differ.
"""
import os
import re
import subprocess
import sys
import tempfile

MM = 72 / 25.4
TOLERANCE_MM = 0.1


def words(pdf):
    xhtml = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True,
                           capture_output=True).stdout.decode("utf-8")
    found = []
    for page, body in enumerate(re.findall(r"<page .*?</page>", xhtml, re.S), 1):
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" '
                             r'yMax="([\d.]+)">(.*?)</word>', body):
            box = [float(v) / MM for v in m.groups()[:4]]
            found.append((page, m.group(5), box))
    return found


def compare_words(windows, debian):
    a, b = words(windows), words(debian)
    if [(p, t) for p, t, _ in a] != [(p, t) for p, t, _ in b]:
        only_a = sorted({(p, t) for p, t, _ in a} - {(p, t) for p, t, _ in b})[:5]
        only_b = sorted({(p, t) for p, t, _ in b} - {(p, t) for p, t, _ in a})[:5]
        print(f"words differ: {len(a)} against {len(b)}; only on Windows {only_a}, "
              f"only on Debian {only_b}")
        return False
    worst, where = 0.0, ""
    for (page, text, box_a), (_, _, box_b) in zip(a, b):
        off = max(abs(x - y) for x, y in zip(box_a, box_b))
        if off > worst:
            worst, where = off, f"'{text}' on page {page}"
    if worst > TOLERANCE_MM:
        print(f"{len(a)} words, but {where} is {worst:.3f} mm away")
        return False
    pixels, error = compare_pixels(windows, debian)
    if pixels is None or pixels > 0.1:
        print(f"{len(a)} words in place, but the drawing differs: "
              f"{error or f'{pixels:.2f} % of the pixels'}")
        return False
    print(f"{len(a)} words, the farthest {worst:.3f} mm away; {pixels:.3f} % of the pixels differ")
    return True


def compare_pixels(windows, debian):
    with tempfile.TemporaryDirectory() as tmp:
        for name, pdf in (("w", windows), ("d", debian)):
            subprocess.run(["pdftoppm", "-r", "100", "-gray", "-png", pdf, f"{tmp}/{name}"],
                           check=True)
        pages = sorted(p for p in os.listdir(tmp) if p.startswith("w"))
        worst = 0.0
        for page in pages:
            # compare says how many pixels differ by more than the fuzz, on
            # standard error, and exits 1 when any do.
            run = subprocess.run(["compare", "-metric", "AE", "-fuzz", "25%",
                                  f"{tmp}/{page}", f"{tmp}/d{page[1:]}", "null:"],
                                 capture_output=True, text=True)
            if run.returncode > 1:
                return None, run.stderr.strip()
            size = subprocess.run(["identify", "-format", "%[fx:w*h]", f"{tmp}/{page}"],
                                  check=True, capture_output=True, text=True).stdout
            worst = max(worst, float(run.stderr.split()[0]) / float(size) * 100)
        return worst, ""


def compare_symbols(windows, payload_file):
    with open(payload_file, "rb") as f:
        payloads = [p.decode("iso-8859-2")
                    for p in re.split(rb"(?=UPNQR\n)", f.read()) if p]
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", windows, f"{tmp}/page"],
                       check=True)
        pages = subprocess.run(["sh", "-c", f"ls {tmp}/page*.png"], check=True,
                               capture_output=True, text=True).stdout.split()
        decoded = []
        for page in pages:
            # Without -Sbinary zbar guesses the text's encoding and turns
            # the payload's č š ž into other bytes; with it, it writes each
            # symbol's text (UTF-8, as the symbol's ECI names ISO 8859-2)
            # with nothing between them, and each begins with "UPNQR".
            run = subprocess.run(["zbarimg", "-q", "--raw", "-Sdisable", "-Sqrcode.enable",
                                  "-Sbinary", page], capture_output=True)
            if run.returncode not in (0, 4):
                print(f"zbarimg failed on {page}: {run.stderr.decode()}")
                return False
            decoded += [d.decode("utf-8") for d in re.split(rb"(?=UPNQR\n)", run.stdout) if d]
    if sorted(decoded) != sorted(payloads):
        print(f"{len(decoded)} symbols decoded, {len(payloads)} payloads; "
              f"first decoded: {decoded[:1]!r}, first payload: {payloads[:1]!r}")
        return False
    print(f"{len(decoded)} symbols, each decodes to its payload")
    return True


if __name__ == "__main__":
    mode, first, second = sys.argv[1:4]
    ok = compare_words(first, second) if mode == "words" else compare_symbols(first, second)
    sys.exit(0 if ok else 1)
