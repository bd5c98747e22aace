#!/usr/bin/env python3
"""tolvane-convert.exe under wine against the native tolvane-convert on the same inputs: the
standard output, standard error and exit status of every case must be the same bytes. The cases
run in one process, as every start of wine costs a tenth of a second or more, and expect the
wine server of the tests' prefix to be running already (wine_prefix.sh): a server that this
script's first wine started would hold its output pipes open until it ends.

Usage: compare_native.py NATIVE WINE EXE SOURCE_DIR
"""
import ast
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

native, wine, exe, source = (str(Path(a).resolve()) for a in sys.argv[1:5])
source = Path(source)
data = source / "tests" / "lists" / "data"
FORMATS = ["text", "csv", "tsv", "jsonl"]


def table_lines():
    """The dimension lines of the notation test's tables: each row's first text after its name."""
    code = (source / "tests" / "lists" / "test_notation.cpp").read_text(encoding="utf-8")
    found = []
    for m in re.finditer(r'newRow\("(?:[^"\\]|\\.)*"\)\s*<<\s*(?:KindChoice::\w+\s*<<\s*)?'
                         r'((?:"(?:[^"\\]|\\.)*"\s*)+)', code):
        pieces = re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1))
        found.append("".join(ast.literal_eval('"' + p + '"') for p in pieces))
    return found


def readme_example():
    """The example of the zip's README.txt: its arguments and the rows it shows."""
    text = (source / "packaging" / "windows" / "README.txt").read_text(encoding="utf-8")
    m = re.search(r"^  > tolvane-convert\.exe (.*)\n((?:  .*\n)+)", text, re.M)
    if m is None:
        sys.exit("no example in README.txt")
    rows = "".join(line[2:] + "\n" for line in m.group(2).splitlines())
    return shlex.split(m.group(1)), rows.encode()


def run(program, args, cwd, stdin):
    command = [program] + args if program == native else [wine, program] + args
    p = subprocess.run(command, cwd=cwd, input=stdin, capture_output=True, timeout=120)
    return p.stdout, p.stderr, p.returncode


def main():
    if not os.access(native, os.X_OK):
        sys.exit(f"no native tolvane-convert at {native}: build the default preset first")
    with tempfile.TemporaryDirectory(prefix="tolvane-windows-") as folder:
        compare(Path(folder))


def compare(work):
    for name in ["bracket.txt", "mixed.txt", "second.txt", "parts.xlsx"]:
        (work / name).write_bytes((data / name).read_bytes())

    lines = table_lines()
    if len(lines) < 80:
        sys.exit(f"only {len(lines)} lines read from the notation test's tables")
    (work / "tables.txt").write_bytes("\n".join(lines).encode() + b"\n")
    # The batch run's fuzz corpus: the stream after the byte that picks the format and kind.
    corpus = sorted((source / "fuzz" / "corpus" / "lists_run").iterdir())
    for i, seed in enumerate(corpus):
        (work / f"seed{i}.txt").write_bytes(seed.read_bytes()[1:])
    seeds = [a for i in range(len(corpus)) for a in ("-i", f"seed{i}.txt")]
    bracket = (data / "bracket.txt").read_bytes()
    (work / "crlf.txt").write_bytes(bracket.replace(b"\n", b"\r\n"))
    # msvcrt's text mode ends a file at 0x1A; the rows after it must come all the same.
    (work / "ctrl-z.txt").write_bytes(b"1.23\n\x1a\n1.23 \x1a MAX\n7/8 \xc2\xb11/64\n\x1a")
    (work / "bom.txt").write_bytes(b"\xef\xbb\xbf" + bracket)
    (work / "寸法 一覧.txt").write_bytes("１．２３　±０．０２\n7/8 −1/64 +1/32\n寸法\n".encode())
    (work / "no-newline.txt").write_bytes(b"1.23 MAX\r\n1.225 - 1.240")
    (work / "long.txt").write_bytes(b"1." + b"2" * 5000 + b" MAX\n1.23\n")
    (work / "folder").mkdir()
    # Enough lines for several blocks on the worker threads, in every form.
    forms = [b"1.23", b"1.23 \xc2\xb10.02", b"1.23 +0.01 -0.05", b"1.005 +.004", b"1.23 MAX",
             b"1.225 - 1.240", b"7/8 \xc2\xb11/64", b"1-3/8", b"3/4 - 7/8", b"1.2.3"]
    many = b"\n".join(forms[i % len(forms)] for i in range(60000))
    (work / "many.txt").write_bytes(many)

    # Lists as Japanese Windows tools save them, made with Python's codecs. The text keeps to
    # characters that glibc's CP932 and Windows' code page 932 decode alike (both follow
    # Microsoft's table; a lone byte 0x80 is the one found to differ: U+0080 on Windows, no
    # character for glibc).
    japanese = ("# 図番 1234-A の寸法\r\n1.23 ±0.02\r\n１．２３　ＭＡＸ\r\n7/8 ±1/64\r\n"
                "ｽﾝﾎﾟｳ 1.225 - 1.240\r\n① 1.23\r\n表 1.23 +0.01 -0.05\r\n寸法\r\n")
    (work / "cp932.txt").write_bytes(japanese.encode("cp932"))
    # A lead byte before a blank, an unassigned code, bytes that are no character (0xFD, 0xA0),
    # a lead byte cut by the end.
    (work / "cp932-bad.txt").write_bytes("寸法\n".encode("cp932") + b"1.23 \x81 MAX\n\x85\x40 1.23\n"
                                         b"\xfd1.23\n7/8 \xa0\n1.23 \x81")
    (work / "utf16le-bom.txt").write_bytes(b"\xff\xfe" + japanese.encode("utf-16-le"))
    (work / "utf16le.txt").write_bytes(japanese.encode("utf-16-le"))
    (work / "utf16be-bom.txt").write_bytes(b"\xfe\xff" + japanese.encode("utf-16-be"))
    # Lone surrogates, a pair split by a line, and a byte short of a unit at the end.
    (work / "utf16-bad.txt").write_bytes(
        b"\xff\xfe" + "1.23\n\ud800MAX\n1.23 \udc00\n\U0001d7cf.23\n\ud83d\n\ude00\n7/8"
        .encode("utf-16-le", "surrogatepass") + b"\x0a")
    # A long list, with blank lines first, as many as put the lead byte of a character last in
    # the first read of 64 KiB: the character is cut between two reads.
    cp932_many = many.decode().replace("7/8", "寸法 7/8").encode("cp932")
    cp932_many = b"\n" * (65535 - cp932_many.rfind("寸".encode("cp932"), 0, 65000)) + cp932_many
    (work / "many-cp932.txt").write_bytes(cp932_many)
    (work / "many-utf16.txt").write_bytes(b"\xff\xfe" + cp932_many.decode("cp932")
                                          .encode("utf-16-le"))
    (work / "utf16be.txt").write_bytes(japanese.encode("utf-16-be"))
    sheet = "品番,寸法,備考\r\nA-1,1.23 ±0.02,\"穴, 2 箇所\"\r\nA-2,７/８ MAX,\r\n"
    (work / "parts-cp932.csv").write_bytes(sheet.encode("cp932"))
    # CP932 only after more ASCII than the first read: the whole file tells its encoding.
    (work / "late-cp932.csv").write_bytes(b"part,dim,note\r\n" + b"P,1.23 MAX,ok\r\n" * 5000 +
                                          "A-1,1.23 ±0.02,備考\rA-2,1.23 MAX,\"x\r\n".encode("cp932"))

    cases = []  # (name, args, stdin)
    # The problems list is UTF-8 with one byte that is not, which would make both programs take
    # it for CP932; it is read as UTF-8 for its UTF-8 rows, and once as what it looks like. Some
    # of the corpus's streams are no UTF-8 either, and there CP932 leaves a lone byte 0x80 of
    # UTF-8's U+3000, which Windows and glibc decode differently: the corpus is read as UTF-8,
    # and once as UTF-16.
    utf8 = ["--encoding", "utf-8"]
    for f in FORMATS:
        cases.append((f"every form, {f}", ["--format", f, "-i", "bracket.txt"], b""))
        cases.append((f"problems, {f}", ["--format", f] + utf8 + ["-i", "mixed.txt"], b""))
        cases.append((f"the notation tables, {f}", ["--format", f, "-i", "tables.txt"], b""))
        cases.append((f"the fuzz corpus, {f}", ["--format", f] + utf8 + seeds, b""))
        cases.append((f"many lines on threads, {f}", ["--format", f, "-i", "many.txt"], b""))
    for kind in ["decimal", "fraction"]:
        cases.append((f"the notation tables, --kind {kind}",
                      ["--format", "jsonl", "--kind", kind, "-i", "tables.txt"], b""))
    cases += [
        ("problems, found to be CP932", ["--format", "jsonl", "-i", "mixed.txt"], b""),
        ("the fuzz corpus read as UTF-16", ["--format", "jsonl", "--encoding", "utf-16"] + seeds,
         b""),
        ("CP932, found by itself", ["--format", "csv", "-i", "cp932.txt"], b""),
        ("CP932 chosen", ["--format", "jsonl", "--encoding", "cp932", "-i", "cp932.txt"], b""),
        ("CP932 on standard input", ["--format", "tsv"], japanese.encode("cp932")),
        ("CP932 that does not decode", ["--format", "jsonl", "-i", "cp932-bad.txt"], b""),
        ("CP932 that does not decode, chosen",
         ["--format", "csv", "--encoding", "cp932", "-i", "cp932-bad.txt"], b""),
        ("a workbook's sheet by its header's name",
         ["--format", "csv", "--column", "寸法", "-i", "parts.xlsx"], b""),
        ("a workbook's second sheet by a column's letter",
         ["--format", "jsonl", "--column", "A", "--header", "--sheet", "MAX", "-i", "parts.xlsx"],
         b""),
        ("a CP932 sheet by its header's name",
         ["--format", "csv", "--column", "寸法", "-i", "parts-cp932.csv"], b""),
        ("CP932 after 64 KiB of ASCII, an open quote",
         ["--format", "csv", "--column", "dim", "-i", "late-cp932.csv"], b""),
        ("UTF-16LE by its mark", ["--format", "csv", "-i", "utf16le-bom.txt"], b""),
        ("UTF-16LE with its mark, chosen",
         ["--format", "jsonl", "--encoding", "utf-16", "-i", "utf16le-bom.txt"], b""),
        ("UTF-16LE without a mark, chosen",
         ["--format", "jsonl", "--encoding", "utf-16", "-i", "utf16le.txt"], b""),
        ("UTF-16BE by its mark", ["--format", "tsv", "-i", "utf16be-bom.txt"], b""),
        ("UTF-16BE by its mark, utf-16 chosen",
         ["--format", "jsonl", "--encoding", "utf-16", "-i", "utf16be-bom.txt"], b""),
        ("UTF-16 that does not decode", ["--format", "jsonl", "-i", "utf16-bad.txt"], b""),
        ("many CP932 lines", ["--format", "csv", "-i", "many-cp932.txt"], b""),
        ("many UTF-16 lines", ["--format", "jsonl", "-i", "many-utf16.txt"], b""),
        ("CRLF lines", ["--format", "csv", "-i", "crlf.txt"], b""),
        ("a 0x1A byte in a file", ["--format", "jsonl", "-i", "ctrl-z.txt"], b""),
        ("a UTF-8 byte-order mark", ["--format", "csv", "-i", "bom.txt"], b""),
        ("a last line without LF", ["-i", "no-newline.txt"], b""),
        ("a line too long", ["--format", "csv", "-i", "long.txt"], b""),
        ("a non-ASCII file name", ["--format", "tsv", "-i", "寸法 一覧.txt"], b""),
        ("several files, the options' tolerances",
         ["--format", "jsonl", "--general-decimal", ".xx=0.02", "--general-fraction", "1/32",
          "-i", "bracket.txt", "-i", "second.txt"], b""),
        ("non-ASCII arguments, an empty one and quotes",
         ["--format", "csv", "1.23 ±0.02", "", "１．２３　ＭＡＸ", "7/8 ±1/64",
          "1.225 \u2013 1.240", "寸法", '1.23 "MAX"', "a\\\\b\\", "1.23\t±0.02"], b""),
        ("a full-width general tolerance",
         ["--general-decimal", ".xx=０.０２", "--general-fraction", "１／３２", "1.23", "7/8"], b""),
        ("standard input", ["--format", "csv"], bracket),
        ("- is standard input, CRLF and 0x1A",
         ["--format", "jsonl", "-i", "-"], bracket.replace(b"\n", b"\r\n") + b"\x1a1.23 MAX\n"),
        ("standard input between files",
         ["--format", "text", "-i", "second.txt", "-i", "-", "-i", "second.txt"], b"1.23 MIN\n"),
        ("a byte-order mark before the header", ["--format", "tsv", "--bom", "1.23"], b""),
        ("--help", ["--help"], b""),
        ("--version", ["--version"], b""),
        # Refusals: exit status 2, a message, no row.
        ("an unknown format", ["--format", "xml"], b""),
        ("an unknown kind", ["--kind", "metric"], b""),
        ("an unknown option", ["--nope"], b""),
        ("an unknown non-ASCII option", ["--形式"], b""),
        ("an option without its value", ["--general-fraction"], b""),
        ("a bad general-tolerance table", ["--general-decimal", ".y=1"], b""),
        ("a byte-order mark in text", ["--bom", "1.23 MAX"], b""),
        ("arguments and files", ["-i", "bracket.txt", "1.23 MAX"], b""),
        ("a missing file", ["-i", "missing.txt"], b""),
        ("a missing non-ASCII file", ["-i", "無い.txt"], b""),
        ("a readable file before a missing one", ["-i", "bracket.txt", "-i", "missing.txt"], b""),
        ("a folder", ["-i", "folder"], b""),
        ("a folder with a slash after it", ["-i", "folder/"], b""),
        ("a negative number is named as typed", ["-1.23"], b""),
        ("a negative number after a dimension", ["1.0", "-12"], b""),
        ("-- before a negative number", ["--", "-1.23"], b""),
        ("a --general-decimal key twice", ["--general-decimal", ".xx=.01,.xx=.02", "1.23"], b""),
        ("repeated --general-decimal options add their keys",
         ["--general-decimal", ".x=0.1", "--general-decimal", ".xx=0.02", "1.2", "1.23"], b""),
        ("-o - is standard output", ["--format", "csv", "-o", "-", "-i", "bracket.txt"], b""),
        ("UTF-16BE without a mark, chosen",
         ["--format", "jsonl", "--encoding", "UTF-16BE", "-i", "utf16be.txt"], b""),
        ("CP932 chosen as sjis", ["--format", "csv", "--encoding", "sjis", "-i", "cp932.txt"], b""),
        ("CP932 chosen as Windows-31J",
         ["--format", "csv", "--encoding", "Windows-31J", "-i", "cp932.txt"], b""),
        ("the output is an input", ["-i", "second.txt", "-o", "second.txt"], b""),
        ("the output is an input by another path",
         ["--format", "csv", "-i", "bracket.txt", "-i", "second.txt", "-o", "./second.txt"], b""),
    ]

    failures = 0
    for name, args, stdin in cases:
        want = run(native, args, work, stdin)
        got = run(exe, args, work, stdin)
        if got == want:
            continue
        failures += 1
        print(f"DIFFERENT: {name}: {args!r}")
        for what, w, g in zip(["stdout", "stderr", "exit status"], want, got):
            if w != g:
                print(f"  {what}: native {w[:600]!r}\n  {' ' * len(what)}  .exe   {g[:600]!r}")
    # Workbooks: every part the same but the core properties, which hold the time of writing.
    xlsx_cases = [
        ("a workbook of every form", ["-i", "bracket.txt"]),
        ("a workbook of a CP932 sheet by column", ["--column", "寸法", "-i", "parts-cp932.csv"]),
        ("a workbook of many lines, exact", ["--exact", "-i", "many.txt"]),
    ]
    for name, args in xlsx_cases:
        parts = []
        for program, out in ((native, "native.xlsx"), (exe, "exe.xlsx")):
            (work / out).unlink(missing_ok=True)
            status = run(program, ["--format", "xlsx", "-o", out] + args, work, b"")
            with zipfile.ZipFile(work / out) as book:
                parts.append((status, {n: book.read(n) for n in book.namelist()
                                       if n != "docProps/core.xml"}))
        if parts[0] != parts[1]:
            failures += 1
            print(f"DIFFERENT: {name}: {args!r}")
    cases += xlsx_cases

    failures += compare_files(work) + files_left(work)
    args, rows = readme_example()
    if run(exe, args, work, b"") != (rows, b"", 0):
        failures += 1
        print(f"DIFFERENT: README.txt's example {args!r} shows other rows than the program")
    print(f"{len(cases) - failures} of {len(cases)} cases the same bytes "
          f"({len(lines)} table lines, {len(corpus)} corpus streams)")
    sys.exit(1 if failures else 0)


def compare_files(work):
    """Files written with -o: the same bytes from both programs; a run that fails leaves the file
    as it was; no file is left beside them. The number of differences."""
    failures = 0
    second = (data / "second.txt").read_bytes()
    if (work / "second.txt").read_bytes() != second:
        failures += 1
        print("DIFFERENT: an output that is an input was written")
    for f in FORMATS:
        outputs = []
        for program, name in [(native, "native.out"), (exe, "exe.out")]:
            (work / name).write_bytes(b"an earlier run\n")
            status = run(program, ["--format", f, "-o", name, "-i", "bracket.txt"], work, b"")[2]
            outputs.append((status, (work / name).read_bytes()))
        if outputs[0] != outputs[1] or outputs[0][0] != 0:
            failures += 1
            print(f"DIFFERENT: -o FILE, {f}: {outputs[0][0]} and {outputs[1][0]}")
    # Standard input, after a file, turns out to be an image: the file stays as it was.
    (work / "kept.csv").write_bytes(b"an earlier run\n")
    status = run(exe, ["--format", "csv", "-o", "kept.csv", "-i", "bracket.txt", "-i", "-"], work,
                 b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR")[2]
    if status != 2 or (work / "kept.csv").read_bytes() != b"an earlier run\n":
        failures += 1
        print(f"DIFFERENT: a failed run changed its output file (exit status {status})")
    return failures + windows_only(work)


def windows_only(work):
    """What the Windows program does where the native one has nothing to compare: a folder named
    with a backslash after it, the console as a file, a pipe closed by its reader, Ctrl+C. The
    number of differences from what is wanted."""
    failures = 0
    wanted = [
        (["-i", "folder\\"], 2, "cannot read folder\\: Is a directory"),
        # wine gives the tests no console: CON is told to be none, not a bad descriptor.
        (["-i", "CON"], 2, "cannot read CON: No such device or address"),
    ]
    for args, status, message in wanted:
        out, err, code = run(exe, args, work, b"")
        if code != status or message.encode() not in err:
            failures += 1
            print(f"DIFFERENT: {args!r}: exit status {code}, {err[:300]!r}")
    # A reader that goes away ends the program quietly, as SIGPIPE does on POSIX.
    p = subprocess.Popen([wine, exe, "-i", "many.txt"], cwd=work, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    p.stdout.read(100)
    p.stdout.close()
    err = p.stderr.read()
    if p.wait(timeout=120) != 2 or err:
        failures += 1
        print(f"DIFFERENT: a closed pipe: exit status {p.returncode}, {err[:300]!r}")
    return failures + interrupted(work)


def interrupted(work):
    """A run ended by Ctrl+C (wine hands SIGINT to the console's control handlers) while its
    output file is written leaves the old file as it was and nothing beside it; the workbook too,
    whose file is made at the start and written at the end. The number of differences."""
    failures = 0
    for f in ["csv", "xlsx"]:
        folder = work / f"interrupted-{f}"
        folder.mkdir()
        (folder / "rows.out").write_bytes(b"an earlier run\n")
        p = subprocess.Popen([wine, exe, "--format", f, "-o", "rows.out", "-i", "-"], cwd=folder,
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        p.stdin.write(b"1.23 MAX\n")
        p.stdin.flush()
        for _ in range(600):
            if len(list(folder.iterdir())) > 1:
                break
            time.sleep(0.05)
        started = sorted(q.name for q in folder.iterdir())
        p.send_signal(signal.SIGINT)
        p.wait(timeout=60)
        p.stdin.close()
        left = sorted(q.name for q in folder.iterdir())
        if len(started) != 2 or left != ["rows.out"] or \
                (folder / "rows.out").read_bytes() != b"an earlier run\n":
            failures += 1
            print(f"DIFFERENT: Ctrl+C while writing {f}: {started} during the run, {left} after")
    return failures


def files_left(work):
    failures = 0
    left = sorted(p.name for p in work.iterdir() if p.name.startswith(".") or ".~" in p.name)
    if left:
        failures += 1
        print(f"DIFFERENT: files left beside the output: {left}")
    return failures


if __name__ == "__main__":
    main()
