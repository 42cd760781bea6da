#!/usr/bin/env python3
"""Writes the default encoding files and their slot tables.

Two 8-bit legacy encodings, "Sulip" and "ANSI", share one glyph inventory
(every Bangla letter, vowel sign, digit, the dandas, the nukta letters, the
reph and phala forms and the conjunct glyphs below) and differ in the code
each glyph sits at. For each encoding this writes

  <name>.enc             Unicode to the legacy encoding; also the typing
                         encoding of that name (it carries "sequences")
  <name>-to-Unicode.enc  the legacy encoding back to Unicode
  TABLES.md              every slot of both encodings

Every Bangla text here is written as code points, and the files escape
everything outside ASCII, so no editor can normalise them. Run it from any
folder; it writes next to itself. The output is committed; run it again after
changing a table.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def t(*codes):
    return "".join(chr(c) for c in codes)


HASANTA = 0x09CD
RA = 0x09B0

VOWELS = [0x0985, 0x0986, 0x0987, 0x0988, 0x0989, 0x098A, 0x098B, 0x098C,
          0x098F, 0x0990, 0x0993, 0x0994, 0x09E0, 0x09E1]
CONSONANTS = (list(range(0x0995, 0x09A9)) + list(range(0x09AA, 0x09B1)) + [0x09B2]
              + list(range(0x09B6, 0x09BA)))
NUKTA_LETTERS = [0x09DC, 0x09DD, 0x09DF]
KHANDA_TA = 0x09CE
PRE_SIGNS = [0x09BF, 0x09C7, 0x09C8]
POST_SIGNS = [0x09BE, 0x09C0, 0x09C1, 0x09C2, 0x09C3, 0x09C4, 0x09D7, 0x09E2, 0x09E3]
DIACRITICS = [0x0981, 0x0982, 0x0983]
OTHER_SIGNS = [HASANTA, 0x09BC, 0x09BD]
DIGITS = list(range(0x09E6, 0x09F0))
PUNCTUATION = [0x0964, 0x0965, 0x09F3, 0x09FA]

# Forms a legacy font draws with glyphs of their own.
REPH = t(RA, HASANTA)
PHALAS = [t(HASANTA, RA), t(HASANTA, 0x09AF), t(HASANTA, 0x09AC)]
SIGN_FORMS = [t(RA, 0x09C1), t(RA, 0x09C2), t(0x09B9, 0x09C3), t(0x09B6, 0x09C1)]


def conjunct(*letters):
    out = []
    for i, letter in enumerate(letters):
        if i:
            out.append(HASANTA)
        out.append(letter)
    return t(*out)


# Two-consonant conjuncts with a glyph of their own, most common first; the
# encoding with fewer free slots takes as many as fit, from the top.
CONJUNCTS = [conjunct(a, b) for a, b in [
    (0x0995, 0x09B7), (0x099C, 0x099E), (0x09A8, 0x09A4), (0x09B8, 0x09A4), (0x09A8, 0x09A6),
    (0x0995, 0x09A4), (0x09A4, 0x09A4), (0x09B7, 0x099F), (0x09A8, 0x09A7), (0x09B8, 0x09A5),
    (0x09AE, 0x09AA), (0x09AE, 0x09AD), (0x099A, 0x099B), (0x099A, 0x099A), (0x0999, 0x0997),
    (0x0999, 0x0995), (0x09A8, 0x099F), (0x09A8, 0x09A1), (0x09A3, 0x09A1), (0x09A3, 0x099F),
    (0x09A6, 0x09A7), (0x09A6, 0x09A6), (0x09AA, 0x09A4), (0x09B7, 0x09A0), (0x09B7, 0x09A3),
    (0x09B8, 0x09AA), (0x09B8, 0x099F), (0x09B8, 0x0995), (0x09B6, 0x099A), (0x099E, 0x099C),
    (0x099E, 0x099A), (0x099C, 0x099C), (0x099F, 0x099F), (0x09A1, 0x09A1), (0x0995, 0x0995),
    (0x0995, 0x099F), (0x0995, 0x09AE), (0x0995, 0x09B8), (0x0997, 0x09A7), (0x0997, 0x09A8),
    (0x09A4, 0x09A5), (0x09A4, 0x09AE), (0x09A4, 0x09A8), (0x09A6, 0x09AD), (0x09A6, 0x09AE),
    (0x09A8, 0x09A8), (0x09A8, 0x09AE), (0x09A8, 0x09A5), (0x09AA, 0x09AA), (0x09AA, 0x099F),
    (0x09AC, 0x09A6), (0x09AC, 0x099C), (0x09AE, 0x09AC), (0x09AE, 0x09AE), (0x09AE, 0x09A8),
    (0x09B2, 0x09B2), (0x09B2, 0x09AA), (0x09B2, 0x0995), (0x09B7, 0x0995), (0x09B7, 0x09AA),
    (0x09B7, 0x09AE), (0x09B8, 0x09A8), (0x09B8, 0x09AE), (0x09B8, 0x09AB), (0x09B8, 0x0996),
    (0x09B9, 0x09A8), (0x09B9, 0x09AE), (0x09A3, 0x09A0), (0x09A3, 0x09A3), (0x099E, 0x099B),
    (0x09AC, 0x09A7), (0x0997, 0x09AE), (0x09B6, 0x09A8), (0x09A6, 0x09AC), (0x0995, 0x09B2),
    (0x0997, 0x09B2), (0x09AA, 0x09B2), (0x09AE, 0x09B2), (0x09B8, 0x09B2), (0x09B6, 0x09B2),
]]

# Base glyphs every encoding has, in the order the slot tables show them.
BASE = ([t(c) for c in VOWELS + CONSONANTS + NUKTA_LETTERS + [KHANDA_TA]
         + POST_SIGNS[:1] + PRE_SIGNS[:1] + POST_SIGNS[1:6] + PRE_SIGNS[1:] + POST_SIGNS[6:]
         + DIACRITICS + OTHER_SIGNS + DIGITS + PUNCTUATION]
        + [REPH] + PHALAS + SIGN_FORMS)

# Characters that keep their own code in both directions: the blank and the
# punctuation that Bangla text shares with Latin text. "$" and "\" are kept
# too, so that no replacement text needs escaping.
SHARED_PUNCTUATION = " !\"'(),-./:;?[]$\\"


def slots(keep):
    ascii_slots = [chr(c) for c in range(0x21, 0x7F) if chr(c) not in keep]
    latin_slots = [chr(c) for c in range(0xA1, 0x100) if c != 0xAD]  # no soft hyphen
    return ascii_slots, latin_slots


def sulip_layout():
    # Bangla digits on their own slots; ASCII digits stay digits. Letters
    # fill Latin-1 in Unicode order, the conjuncts take what is left.
    ascii_slots, latin_slots = slots(SHARED_PUNCTUATION + "0123456789")
    free = latin_slots + ascii_slots
    glyphs = BASE + CONJUNCTS
    glyphs = glyphs[:len(free)]
    return dict(zip(glyphs, free))


def ansi_layout():
    # Typewriter style: the Bangla digits sit on the ASCII digits, the
    # commonest letters and signs on ASCII letters near their sound, the
    # rest in order on what is left.
    ascii_slots, latin_slots = slots(SHARED_PUNCTUATION)
    table = {}
    for digit, code in zip(DIGITS, range(0x30, 0x3A)):
        table[t(digit)] = chr(code)
    mnemonic = {
        0x0995: "k", 0x0996: "K", 0x0997: "g", 0x0998: "G", 0x099A: "c", 0x099B: "C",
        0x099C: "j", 0x099D: "J", 0x099F: "T", 0x09A0: "Z", 0x09A1: "D", 0x09A2: "Q",
        0x09A4: "t", 0x09A5: "q", 0x09A6: "d", 0x09A7: "x", 0x09A8: "n", 0x09A3: "N",
        0x09AA: "p", 0x09AB: "f", 0x09AC: "b", 0x09AD: "v", 0x09AE: "m", 0x09AF: "z",
        0x09B0: "r", 0x09B2: "l", 0x09B6: "S", 0x09B7: "V", 0x09B8: "s", 0x09B9: "h",
        0x09BE: "a", 0x09BF: "i", 0x09C0: "I", 0x09C1: "u", 0x09C2: "U", 0x09C7: "e",
        0x09C8: "E", 0x09C3: "w", 0x09CD: "&", 0x0964: "|", 0x0985: "A", 0x0987: "y",
        0x0989: "Y", 0x098F: "o", 0x0993: "O", 0x0982: "M", 0x0983: "H", 0x0981: "~",
        0x09DF: "W", 0x09D7: "L", 0x09CE: "F", 0x099E: "B", 0x0999: "R",
    }
    for code, slot in mnemonic.items():
        table[t(code)] = slot
    taken = set(table.values())
    free = [s for s in ascii_slots + latin_slots if s not in taken]
    rest = [g for g in BASE + CONJUNCTS if g not in table]
    assert len(rest) <= len(free), (len(rest), len(free))
    table.update(zip(rest, free))
    return table


def check(name, table):
    values = list(table.values())
    assert len(values) == len(set(values)), name + ": a slot holds two glyphs"
    missing = [g for g in BASE if g not in table]
    assert not missing, name + ": base glyphs without a slot: " + repr(missing)


def key_order(table):
    """Keys of the Unicode-to-legacy map in the order they must apply.

    Each key is applied to the whole text after the ones before it, so the
    longest forms go first: the reph (which, in visual order, stands after
    its cluster and may be followed by a "র" that must not read as a ra-phala),
    then the conjuncts, the phalas, the sign forms, and single characters
    last. A ra-phala followed by a ya-phala ("্র্য") is taken before the reph
    so that its "র্" is not read as one.
    """
    multi = [g for g in table if len(g) > 1]
    first = [t(HASANTA, RA, HASANTA, 0x09AF), REPH]
    conjuncts = sorted([g for g in multi if g in CONJUNCTS], key=len, reverse=True)
    rest = [g for g in multi if g not in conjuncts and g not in first]
    singles = [g for g in table if len(g) == 1]
    return first + conjuncts + rest + singles


def legacy_of(table, text):
    return table[text] if text in table else "".join(table.get(c, c) for c in text)


def pattern(slot):
    # Keys are regular expressions: punctuation is escaped.
    return "\\" + slot if slot.isascii() and not slot.isalnum() else slot


def sequences(table):
    """Typed-sequence replacements of the typing encoding, in legacy text.

    Typing puts one glyph per key; these turn a consonant, the hasanta and
    a consonant into the conjunct glyph, a hasanta and "র", "য" or "ব" into
    the phala, "র" and the hasanta before a consonant into the consonant and
    the reph, and "র" or "শ" with "ু", "ূ", "হ" with "ৃ" into their forms.
    """
    out = []
    hasanta = table[t(HASANTA)]
    for g in CONJUNCTS:
        if g in table:
            out.append((legacy_of(table, g[0]) + hasanta + legacy_of(table, g[2]), table[g]))
    for phala in PHALAS:
        out.append((hasanta + table[phala[1]], table[phala]))
    for form in SIGN_FORMS:
        out.append((table[form[0]] + table[form[1]], table[form]))
    for c in CONSONANTS + NUKTA_LETTERS:
        out.append((table[t(RA)] + hasanta + table[t(c)], table[t(c)] + table[REPH]))
    return out


def chars():
    def listed(codes):
        return ",".join(chr(c) for c in codes)
    return [{
        "cons": listed(CONSONANTS + NUKTA_LETTERS),
        "pre": listed(PRE_SIGNS),
        "post": listed(POST_SIGNS),
        "extra": listed([RA]),
        "joiner": listed([HASANTA]),
    }]


def write_json(path, document):
    # One map entry per line keeps the files readable and their diffs small.
    lines = ["{"]
    lines.append('  "data": ' + json.dumps(document["data"]) + ",")
    lines.append('  "chars": ' + json.dumps(document["chars"]) + ",")
    for member in ("cMap", "sequences"):
        entries = document[member]
        lines.append('  "%s": [' % member)
        for i, (key, value) in enumerate(entries):
            comma = "," if i + 1 < len(entries) else ""
            lines.append("    " + json.dumps({key: value}) + comma)
        lines.append("  ]" + ("," if member == "cMap" else ""))
    lines.append("}")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_encoding(name, table):
    check(name, table)
    ra_ya = t(HASANTA, RA, HASANTA, 0x09AF)
    table_with_pairs = dict(table)
    table_with_pairs[ra_ya] = table[PHALAS[0]] + table[PHALAS[1]]
    to_legacy = [(key, table_with_pairs[key]) for key in key_order(table)]
    write_json(os.path.join(HERE, name + ".enc"), {
        "data": [{"name": name, "developer": "Sulip", "encoding": name}],
        "chars": chars(),
        "cMap": to_legacy,
        "sequences": sequences(table),
    })
    to_unicode = [(pattern(slot), glyph) for glyph, slot in sorted(table.items(), key=lambda e: e[1])]
    write_json(os.path.join(HERE, name + "-to-Unicode.enc"), {
        "data": [{"name": name + " to Unicode", "developer": "Sulip", "encoding": "Unicode"}],
        "chars": chars(),
        "cMap": to_unicode,
        "sequences": [],
    })


def describe(glyph):
    return " ".join("U+%04X" % ord(c) for c in glyph)


def write_tables(layouts):
    lines = ["# Slots of the default legacy encodings", "",
             "Written by make_encodings.py; do not edit. Each row gives a code of the",
             "legacy encoding (as the character of that code in Latin-1) and the",
             "Unicode code points of the glyph it holds. Codes not listed keep their",
             "own character.", ""]
    for name, table in layouts:
        lines += ["## " + name, "", "| code | glyph (Unicode) |", "| --- | --- |"]
        for glyph, slot in sorted(table.items(), key=lambda e: e[1]):
            shown = "`` ` ``" if slot == "`" else "`%s`" % slot.replace("|", "\\|")
            lines.append("| 0x%02X %s | %s |" % (ord(slot), shown, describe(glyph)))
        lines.append("")
    with open(os.path.join(HERE, "TABLES.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def main():
    layouts = [("Sulip", sulip_layout()), ("ANSI", ansi_layout())]
    for name, table in layouts:
        write_encoding(name, table)
        print("%s: %d glyphs, %d conjuncts" % (name, len(table), sum(1 for g in table if g in CONJUNCTS)))
    write_tables(layouts)


if __name__ == "__main__":
    main()
