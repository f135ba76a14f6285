#!/usr/bin/env python3
"""An independent implementation of the sealed files, for cross-checks.

Blowfish comes from OpenSSL through the "cryptography" package (Debian's
python3-cryptography, or a newer one where Blowfish lives under "decrepit"); the CFB-8
loop, the packed header, the Base64 line rule and the result line are written here anew,
from the description of the format only. Nothing is shared with the C++ code.

  interop.py zapecet VSTUP VYSTUP KLIC     seal a file (KLIC: the 16 characters)
  interop.py otevri VSTUP KLIC             unseal to standard output
  interop.py radek [POLE=HODNOTA ...]      print a 356-character result line
  interop.py selftest --vxpecet EXE --nastaveni KLICE.INI
                                           both directions through the vxpecet tool
"""
import base64
import configparser
import os
import struct
import subprocess
import sys
import tempfile
import warnings
import zlib

warnings.filterwarnings("ignore")
try:  # cryptography 43 and later
    from cryptography.hazmat.decrepit.ciphers.algorithms import Blowfish
except ImportError:  # Debian 12: cryptography 38
    from cryptography.hazmat.primitives.ciphers.algorithms import Blowfish
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes


def ecb(key):
    return Cipher(Blowfish(key), modes.ECB()).encryptor()


def cfb8(block_encryptor, block_size, data, encrypt):
    """CFB with 8-bit segments over any block cipher in ECB mode, register starting at zero."""
    register = bytearray(block_size)
    out = bytearray(len(data))
    for i, byte in enumerate(data):
        first = block_encryptor.update(bytes(register))[0]
        result = byte ^ first
        out[i] = result
        register = register[1:] + bytes([result if encrypt else byte])
    return bytes(out)


def check_cfb8_loop():
    """The loop above must agree with the library's own CFB-8 (there for AES)."""
    key, data = bytes(range(16)), os.urandom(100)
    lib = Cipher(algorithms.AES(key), modes.CFB8(bytes(16))).encryptor().update(data)
    aes = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    assert cfb8(aes, 16, data, True) == lib, "CFB-8 loop differs from the library"


def pack(content):
    return struct.pack("<II", 1, 8) + b"data.dmp" + struct.pack("<I", len(content)) + zlib.compress(content)


def unpack(packed):
    n = min(struct.unpack_from("<I", packed, 4)[0], 255)
    length = struct.unpack_from("<I", packed, 8 + n)[0]
    d = zlib.decompressobj()
    out = d.decompress(packed[12 + n:], length + 1)
    if not d.eof or len(out) != length:
        raise ValueError("damaged packed content")
    return out


def to_base64(data):
    text = base64.b64encode(data).decode("ascii")
    lines = [text[i:i + 76] for i in range(0, len(text), 76)]
    out = ""
    for line in lines:
        out += line
        if len(line) == 76 and not line.endswith("="):
            out += "\r\n"
    return out.encode("ascii")


def seal(content, key):
    packed = pack(content)
    packed += bytes((-len(packed)) % 8)
    return to_base64(cfb8(ecb(key), 8, packed, True))


def unseal(text, key):
    raw = base64.b64decode(text.replace(b"\r", b"").replace(b"\n", b""), validate=True)
    return unpack(cfb8(ecb(key), 8, raw, False))


# Result line: (name, width, kind) in order of position; N number, T text, R real.
LAYOUT = ([("Verze", 1, "N"), ("Oprava", 1, "N"), ("ChybaZjistena", 1, "N"), ("Obec", 6, "N"),
           ("Okrsek", 5, "N"), ("T1KC_1", 1, "N"), ("Kolo", 1, "N"), ("ZapsOsoby", 5, "N"),
           ("VydObalky", 4, "N"), ("OdevzdObalky", 4, "N"), ("PlatneHlasy", 4, "N"), ("T1KC_2", 5, "N")]
          + [("Hlasy%d" % k, 4, "N") for k in range(1, 21)]
          + [("T1KC_3", 8, "N"), ("T1KC_4", 8, "N"), ("PoslKand", 2, "N"), ("KontrolniSoucet", 9, "N"),
             ("SeznamChyb", 50, "T"), ("DatumVypoctu", 8, "T"), ("CasVypoctu", 6, "T"), ("R210", 10, "R"),
             ("Puvod", 1, "N"), ("KodSystemu", 2, "N"), ("R223", 1, "T"), ("R224", 2, "N"), ("R226", 15, "T"),
             ("R241", 8, "T"), ("R249", 6, "T"), ("R255", 10, "R"), ("R265", 2, "N"), ("R267", 15, "T"),
             ("R282", 8, "T"), ("R290", 6, "T"), ("R296", 10, "R"), ("NahodneCislo", 6, "N"), ("R312", 6, "N"),
             ("R318", 6, "N"), ("Pecet", 11, "R"), ("R335", 11, "R"), ("R346", 11, "R")])


def result_line(fields):
    out = ""
    for name, width, kind in LAYOUT:
        value = fields.get(name, "" if kind == "T" else 0)
        out += str(value).ljust(width) if kind == "T" else ("%.0f" % float(value) if kind == "R" else str(value)).rjust(width)
    assert len(out) == 356
    return out


def parse_line(line):
    fields, pos = {}, 0
    for name, width, kind in LAYOUT:
        text = line[pos:pos + width]
        fields[name] = text if kind == "T" else (float(text) if kind == "R" else int(text))
        pos += width
    return fields


def sample_fields():
    f = {"Verze": 1, "Obec": 529303, "Okrsek": 2, "Kolo": 1, "ZapsOsoby": 1234, "VydObalky": 800,
         "OdevzdObalky": 798, "PlatneHlasy": 790, "Hlasy1": 400, "Hlasy3": 390, "SeznamChyb": "",
         "DatumVypoctu": "20230114", "CasVypoctu": "093015", "Puvod": 1, "KodSystemu": 10, "NahodneCislo": 123456}
    f["T1KC_1"] = int((f["Obec"] * 100000 + f["Okrsek"]) % 7)
    f["T1KC_2"] = f["Kolo"] + f["ZapsOsoby"] + f["VydObalky"] + f["OdevzdObalky"] + f["PlatneHlasy"]
    f["T1KC_3"] = sum(k * f.get("Hlasy%d" % k, 0) for k in range(1, 21))
    f["T1KC_4"] = f["T1KC_2"] + f["T1KC_3"]
    f["PoslKand"] = 3
    f["KontrolniSoucet"] = sum(f.get(k, 0) for k in ("Verze", "Oprava", "ChybaZjistena", "Obec", "Okrsek", "T1KC_1",
                                                    "T1KC_2", "T1KC_3", "T1KC_4", "PoslKand"))
    f["Pecet"] = int(f["DatumVypoctu"]) + f["KontrolniSoucet"] + int(f["CasVypoctu"]) + f["NahodneCislo"]
    return f


def read_keys(path):
    cp = configparser.ConfigParser(interpolation=None)
    cp.optionxform = str.lower
    with open(path, encoding="utf-8-sig") as fh:
        cp.read_file(fh)
    section = next(s for s in cp.sections() if s.lower() == "klice")
    return {k: v.strip().encode("ascii") for k, v in cp[section].items()}


def run(args, **kw):
    return subprocess.run(args, capture_output=True, **kw)


def selftest(exe, settings):
    check_cfb8_loop()
    # Published Blowfish vectors through the library used here.
    assert ecb(bytes(8)).update(bytes(8)).hex() == "4ef997456198dd78"
    assert ecb(bytes.fromhex("F0E1D2C3B4A5968778695A4B3C2D1E0F")).update(
        bytes.fromhex("FEDCBA9876543210")).hex() == "93142887ee3be15c"
    keys = read_keys(settings)
    key = keys["klicvysledku"]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for size in (0, 1, 7, 8, 355, 356, 357, 5000, 100000):
            content = os.urandom(size // 2) + bytes(size - size // 2)
            plain = os.path.join(tmp, "plain")
            with open(plain, "wb") as fh:
                fh.write(content)
            for name, k in keys.items():
                if name == "sulhesla":
                    continue
                # The tool seals, Python opens.
                ours = os.path.join(tmp, "ours")
                r = run([exe, "zapecet", plain, ours, "--klic", name, "--nastaveni", settings])
                if r.returncode != 0:
                    print("FAIL zapecet", size, name, r.stderr.decode()); failures += 1; continue
                with open(ours, "rb") as fh:
                    sealed = fh.read()
                if unseal(sealed, k) != content:
                    print("FAIL python cannot open the tool's file", size, name); failures += 1
                if sealed != seal(content, k):
                    print("FAIL sealed bytes differ", size, name); failures += 1
                # Python seals, the tool opens.
                theirs = os.path.join(tmp, "theirs")
                with open(theirs, "wb") as fh:
                    fh.write(seal(content, k))
                r = run([exe, "otevri", theirs, "--klic", name, "--nastaveni", settings])
                if r.returncode != 0 or r.stdout != content:
                    print("FAIL the tool cannot open Python's file", size, name, r.stderr.decode()); failures += 1

        # Result files: intact, altered, unreadable.
        fields = sample_fields()
        cases = [("OR529303.00002", fields, key, 0)]
        altered = dict(fields, Hlasy1=401)
        cases.append(("OR529303.00002", altered, key, 1))
        resealed = dict(altered, PlatneHlasy=791)  # check numbers follow, control sum does not
        resealed["T1KC_2"] += 1
        resealed["T1KC_3"] += 1
        resealed["T1KC_4"] += 2
        cases.append(("OR529303.00002", resealed, key, 1))
        cases.append(("OR529303.00003", fields, key, 1))  # renamed to another precinct
        cases.append(("EZ529303.00002", fields, key, 1))  # renamed to another round
        cases.append(("OR529303.00002", fields, keys["klicseznamu"], 2))  # another key
        for i, (name, f, k, expected) in enumerate(cases):
            d = os.path.join(tmp, "c%d" % i)
            os.mkdir(d)
            path = os.path.join(d, name)
            with open(path, "wb") as fh:
                fh.write(seal(result_line(f).encode("ascii"), k))
            r = run([exe, "vysledek", path, "--nastaveni", settings])
            if r.returncode != expected:
                print("FAIL vysledek case", i, "exit", r.returncode, "expected", expected)
                print(r.stdout.decode(), r.stderr.decode())
                failures += 1
        garbage = os.path.join(tmp, "OR529303.00009")
        with open(garbage, "wb") as fh:
            fh.write(b"not a sealed file at all\r\n")
        r = run([exe, "vysledek", garbage, "--nastaveni", settings])
        if r.returncode != 2:
            print("FAIL garbage gives", r.returncode); failures += 1
    checks = 9 * 4 * 3 + 7
    print("%d passed, %d failed" % (checks - failures, failures))
    return 1 if failures else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "zapecet" and len(argv) == 5:
        with open(argv[2], "rb") as fh:
            content = fh.read()
        with open(argv[3], "wb") as fh:
            fh.write(seal(content, argv[4].encode("latin-1")))
        return 0
    if len(argv) >= 2 and argv[1] == "otevri" and len(argv) == 4:
        with open(argv[2], "rb") as fh:
            sys.stdout.buffer.write(unseal(fh.read(), argv[3].encode("latin-1")))
        return 0
    if len(argv) >= 2 and argv[1] == "radek":
        fields = sample_fields()
        for a in argv[2:]:
            name, value = a.split("=", 1)
            fields[name] = value
        sys.stdout.write(result_line(fields))
        return 0
    if len(argv) >= 2 and argv[1] == "selftest":
        opts = dict(zip(argv[2::2], argv[3::2]))
        return selftest(opts["--vxpecet"], opts["--nastaveni"])
    if len(argv) >= 2 and argv[1] == "parse":
        with open(argv[2], "rb") as fh:
            print(parse_line(fh.read().decode("ascii")))
        return 0
    print(__doc__, file=sys.stderr)
    return 3


if __name__ == "__main__":
    sys.exit(main(sys.argv))
