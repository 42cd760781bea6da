#!/usr/bin/env python3
"""Generates the built-in word table: reviews the rows kept from earlier
reviews, data/builtin_words_reviewed.tsv, against the frequency list
data/frequency/bn-words.tsv and adds the rows of its commonest words. The
build runs it (dictionaries/CMakeLists.txt; `cmake --build build --target
sulip_builtin_words` leaves the table in
build/dictionaries/generated/builtin_words.tsv):

    python3 data/review_builtin_words.py --tool TOOL --output TABLE
        [--reviewed TSV] [--frequency TSV] [--hunspell DIC] [--web TRAINEDDATA]

It runs three modes of TOOL, tool_builtin_word_candidates: "--keys", for
the text the phonetic rules make of each key, "--frequent", for the rows the
selection policy generates (its passes and their prose:
tools/builtin_words/BuiltinWordPolicy.cpp), and "--web", for the web word
list. Then it merges those rows with the reviewed rows and the decisions by
hand of data/builtin_words/ in these passes, in this order (main):

1. listed_loans: the loans by hand (english.tsv, loans.tsv, places.tsv and
   Bangladesh's districts, data/places/bd-districts.tsv) keep their keys,
   but a loan yields its key to the rules' text where that is a common word
   (LOAN_YIELDS) far commoner (LOAN_FACTOR) than the loan.
2. reviewed_rows: the reviewed rows stay, less a row whose key the rules
   already turn into a commoner word of the list (the row would override the
   word a typist most likely means) or the policy leaves to the rules' word
   (the generator lists them).
3. add_generated_rows: the generated rows on the keys the table lacks, then
   the rows by hand: the loans the rules do not spell, the fixes, and the
   loan nouns' Bangla endings by rule (loan_endings, ending_forms: phoner for
   ফোনের, classey for ক্লাসে, khulnay for খুলনায়; other English words get
   those the list counts or the web word list holds; an ending never takes a
   key the rules spell as a word or another loan's key).
4. add_pronounced_loans: English words the hand lists lack, spelt from
   their pronunciation (pronounced_loans, data/loan_pronunciations.py), on
   keys no row holds, or whose row holds the loan's own Bangla form.
5. add_countries: the countries' English names (data/places/countries.tsv)
   on keys no row holds and whose rules' text is no word.
6. in_key_order: the rows in key order, keeping the block after "status"
   in place.

The precedence of the decisions by hand, written only here:
- drops.tsv wins over everything: a dropped key gets no row of any kind.
- fixes.tsv next: a fixed key's reviewed row takes the fix, and no generated
  row takes the key; a fixed value stands even where no other row's could
  ("o": ও, a single letter).
- then the loans: places.tsv's spelling of a key wins over the districts',
  both over loans.tsv's, and loans.tsv's over english.tsv's. A loan's
  reviewed row takes the loan (or goes, where the rules spell the loan), and
  no generated row takes its key. A key both fixed and a loan (printer) takes the fix on a
  reviewed row and the loan on a new one: keep the two the same.
- keeps.tsv and quoted.tsv keep a reviewed row that step 2 would drop (drops,
  fixes and loans still apply to it).
- a reviewed row wins over a generated one; a generated row wins over a row
  by hand on a key the hand lists do not decide (a loan's ending), but for a
  generated row of the last passes ("dictionary" in its third column), which
  yields to it.
- no ending and no pronounced loan takes a key of the hand lists (HAND_KEYS,
  with english_spelt.tsv's English words that an ending would spell);
  not_nouns.tsv's words get only the endings real text holds, and
  held_loans.tsv lets the pronounced loans hunspell-bn holds as loans
  through.
- the countries come last, on free keys only.

Running it again with its output as the reviewed rows changes nothing;
with --reduce it writes the fewest reviewed rows that give its table. Its
decisions by hand are the files of data/builtin_words/, a kind a file whose
header says what a row means; change them there rather than in the reviewed
rows.
"""
import argparse
import collections
import os
import re
import subprocess
import sys
import tempfile

import loan_pronunciations

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REVIEWED = os.path.join(REPO, "data", "builtin_words_reviewed.tsv")  # rows of earlier reviews, and the header
FREQUENCY = os.path.join(REPO, "data", "frequency", "bn-words.tsv")
WEB = "/usr/share/tesseract-ocr/5/tessdata/ben.traineddata"  # final-O forms the list lacks (tesseract-ocr-ben)
HUNSPELL = "/usr/share/hunspell/bn_BD.dic"  # words the rules may already mean (hunspell-bn)
COMMONEST = 100000  # words of the frequency list given rows: all of them (the policy: tool_builtin_word_candidates)
HAND = os.path.join(REPO, "data", "builtin_words")  # the decisions by hand, a file each


def hand_rows(name, fields):
    """The rows of the file `name` of decisions by hand, each of `fields`
    tab-separated fields; "#" lines are comments."""
    path = os.path.join(HAND, name)
    rows = []
    with open(path, encoding="utf-8") as listed:
        for number, line in enumerate(listed, 1):
            if line.startswith("#") or not line.strip():
                continue
            row = line.rstrip("\n").split("\t")
            if len(row) != fields or not all(row):
                sys.exit(f"review_builtin_words: {path}:{number} is no line of {fields} tab-separated fields")
            rows.append(row)
    return rows


def hand_table(name):
    """{key: value} of a file of "key TAB value" rows; a later row of a key
    gives it its value."""
    return {key: value for key, value in hand_rows(name, 2)}


def hand_keys(name):
    """The keys of a file of one key a line."""
    return {key for key, in hand_rows(name, 1)}


FIXES = hand_table("fixes.tsv")  # values corrected by hand
KEEP = hand_keys("keeps.tsv")  # reviewed rows kept although the rules give a counted word
DROP = hand_keys("drops.tsv")  # keys that get no row
ENGLISH = hand_table("english.tsv")  # English words as typists spell them
LOANS = hand_table("loans.tsv")  # everyday loan words, by where they are said
PLACES = hand_table("places.tsv")  # religious words and places: the case endings only
ENGLISH_SPELT = hand_keys("english_spelt.tsv")  # English words a loan's ending would spell
HELD_LOANS = hand_keys("held_loans.tsv")  # pronounced loans whose spelling hunspell-bn holds
NOT_NOUNS = hand_keys("not_nouns.tsv")  # listed English words that take no ending by rule


def folded(text):
    """The spellings this program writes: nukta letters precomposed."""
    return text.replace("\u09af\u09bc", "\u09df").replace("\u09a1\u09bc", "\u09dc").replace("\u09a2\u09bc", "\u09dd")


ENGLISH = {key: folded(value) for key, value in ENGLISH.items()}
LOANS = {key: folded(value) for key, value in LOANS.items()}
DISTRICTS = os.path.join(REPO, "data", "places", "bd-districts.tsv")
COUNTRIES = os.path.join(REPO, "data", "places", "countries.tsv")


def place_names(path=DISTRICTS):
    """The places of a list of scripts/build-place-names.sh (Bangladesh's
    districts and divisions, or the world's countries) as English writes
    them, typed in lower case without spaces or apostrophes ("coxsbazar",
    "srilanka"), with their Bangla names."""
    names = {}
    with open(path, encoding="utf-8") as listed:
        for number, line in enumerate(listed, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            key = re.sub("[^a-z]", "", fields[0].lower())
            if len(fields) != 2 or not key or not re.fullmatch("[\u0980-\u09ff]+", fields[1]):
                sys.exit(f"review_builtin_words: {path}:{number} is no \"English TAB Bangla\" line "
                         "(scripts/build-place-names.sh writes the file)")
            names.setdefault(key, fields[1])
    return names


# The districts join the places; a spelling listed above stays as it is.
PLACES = {key: folded(value) for key, value in {**place_names(), **PLACES}.items()}
FIXES = {key: folded(value) for key, value in FIXES.items()}
# A loan word typed the English way gets its Bangla spelling unless the
# rules make a common word of its key (seen LOAN_YIELDS times or more) that is
# also far commoner (LOAN_FACTOR times) than the loan word.
LOAN_YIELDS, LOAN_FACTOR = 100, 16
# A loan read from its pronunciation is spelt with at most this many phonemes
# written another way than their first (loan_pronunciations.spellings).
PRONOUNCED_COST = 1
VOWEL_SIGNS = set("ািীুূৃেৈোৌ")
VOWELS = set("অআইঈউঊঋএঐওঔ")
# The classifier, plural and dative endings a typist adds to a noun, the
# same after a consonant or a vowel: (typed, Bangla).
NOUN_ENDINGS = [("ta", "টা"), ("ti", "টি"), ("gulo", "গুলো"), ("ke", "কে"), ("der", "দের")]


def ending_forms(latin, bangla, case_only=False):
    """The Bangla endings typed after a loan word's English spelling: the
    noun endings (unless case_only) and the locative and genitive, which are
    এ/এর after a consonant (ফোনে, ফোনের) and তে/র, or য় after AA, after a
    vowel (ফটোতে, ফটোর, ঢাকায়). Before a typed vowel a silent final "e" of
    the English spelling goes (phoner, officey); a final "y" said as ই may
    be typed "i" (partir). The English spelling itself is never a key here:
    "phone" stays ফোন, not ফোনে. A final candrabindu belongs to the vowel
    before it (নওগাঁয়, নওগাঁর), and after a final anusvara the endings are
    য়ে/য়ের (মিটিংয়ে, মিটিংয়ের)."""
    sound = bangla.rstrip("\u0981")  # the candrabindu
    vowel_final = sound[-1] in VOWEL_SIGNS or sound[-1] in VOWELS
    # The locative and genitive after a consonant; after the anusvara with YYA.
    locative, genitive = ("\u09df\u09c7", "\u09df\u09c7\u09b0") if bangla.endswith("\u0982") else ("ে", "ের")
    stems = [latin]
    if latin.endswith("y") and bangla.endswith("ি"):
        stems.append(latin[:-1] + "i")
    forms = []
    for stem in stems:
        if not case_only:
            forms += [(stem + typed, bangla + ending) for typed, ending in NOUN_ENDINGS]
        if vowel_final:
            forms += [(stem + "te", bangla + "তে"), (stem + "r", bangla + "র")]
            if sound.endswith("া"):
                forms.append((stem + "y", bangla + "\u09df"))  # YYA
        else:
            bare = stem[:-1] if stem.endswith("e") else stem
            forms += [(bare + "e", bangla + locative), (bare + "ey", bangla + locative), (bare + "er", bangla + genitive)]
    return [(key, folded(value)) for key, value in forms if key != latin]


BLOCK = ["hackers", "learners", "ramdisk", "tourism"]  # stands after "status"
QUOTED = hand_keys("quoted.tsv")  # rows the table's description quotes
# The keys decided by hand: no loan ending and no loan read from its
# pronunciation takes them.
HAND_KEYS = set(ENGLISH) | set(LOANS) | set(PLACES) | set(FIXES) | QUOTED | DROP | KEEP | ENGLISH_SPELT
# The decisions by hand the passes that merge the rows apply; a test hands them its own.
Hand = collections.namedtuple("Hand", "drops fixes keeps")
HAND_DECISIONS = Hand(DROP, FIXES, KEEP | QUOTED)


def run(tool, args, stdin=None):
    done = subprocess.run([tool] + args, input=stdin, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"review_builtin_words: {tool} {' '.join(args)} failed:\n{done.stderr}")
    return done.stdout


def hunspell_words(hunspell_list):
    """hunspell-bn's words (their stems)."""
    with open(hunspell_list, encoding="utf-8") as listed:
        return {folded(line.split("/", 1)[0]) for line in listed.read().splitlines()[1:]}


def known_words(frequency, web, bangla_words):
    """The Bangla words the rules' text of a key may be: those of the
    frequency list, the web word list and hunspell-bn (`bangla_words`)."""
    return set(frequency) | web | bangla_words


def rules_text(tool, keys):
    """{key: the text the phonetic rules make of it}."""
    return dict(line.split("\t", 1) for line in
                run(tool, ["--keys"], "\n".join(keys) + "\n").splitlines() if "\t" in line)


def loan_endings(loans, tool, frequency, web, bangla_words):
    """The rows of the loans' Bangla endings (ending_forms): every ending of
    a noun, and of another word the forms the frequency or the web word
    list holds; but never a key of a loan or of a hand decision, one two
    loans share with different words, or one whose rules' text is a word
    (of the frequency list, the web word list or hunspell-bn, whose words
    `bangla_words` are) other than the form: "care" stays the rules', not কারে."""
    values = {}
    for latin, bangla in loans.items():
        for key, value in ending_forms(latin, bangla, case_only=latin in PLACES):
            if latin in NOT_NOUNS and value not in frequency and value not in web:
                continue
            if key not in HAND_KEYS:
                values.setdefault(key, set()).add(value)
    forms = sorted((key, value.pop()) for key, value in values.items() if len(value) == 1)
    words = known_words(frequency, web, bangla_words)
    said = rules_text(tool, [key for key, _ in forms])
    # A form the rules already spell needs no row either.
    return [(key, value) for key, value in forms if key in said and said[key] != value and said[key] not in words]


def pronounced_loans(taken, tool, frequency, web, bangla_words, cmu, english_list):
    """Loan rows for the English words the hand lists lack, from their
    pronunciation (loan_pronunciations): the English word itself is the key
    (lower case, letters only, two or more, a word of the English word list
    and not only a proper name) and its value the spelling real Bangla text holds. Not
    reviewed by hand, such a row is kept from any key another row has
    (`taken`, key to value: hand decisions and the table's policy, whose
    casual spellings of Bangla words come first) but one that holds the
    loan's own Bangla form ("vote" ভোট, not ভোটে: the English word stays the
    English word, as for the hand loans), and from a key whose rules' text is
    a word at all (`bangla_words`: hunspell-bn's); a loan the rules already
    spell needs no row."""
    pronounced = loan_pronunciations.pronunciations(cmu)
    english = loan_pronunciations.english_words(english_list)

    def count(spelling):
        return frequency[spelling] if spelling in frequency else (0 if spelling in web else None)

    def past(word):  # an English past form ("barred", "sprayed") is no loan: its spelling is another word's
        return word.endswith("ed") and (word[:-2] in english or word[:-1] in english
                                        or (len(word) > 4 and word[-3] == word[-4] and word[:-3] in english))

    def own_form(key, value):
        # The key holds the loan with a Bangla ending (vote: ভোটে), which the
        # texts count no more often than the loan (not "shone": শোনে, a verb's).
        held = taken.get(key)
        return held is not None and held != value and held.startswith(value) \
            and frequency.get(held, 0) <= frequency.get(value, 0)

    spelt = loan_pronunciations.loan_spellings(sorted(english & set(pronounced)), pronounced, count)
    # A spelling that another English word or a hand loan says with likelier
    # phonemes is theirs ("vast" is not ভেস্ট, "sitting" not সেটিং); true
    # homophones share it ("wait", "weight" ওয়েট).
    cheapest = {value: 0 for value in {**ENGLISH, **LOANS, **PLACES}.values()}
    for value, cost in spelt.values():
        cheapest[value] = min(cheapest.get(value, cost), cost)
    spelt = {key: value for key, (value, cost) in spelt.items()
             if len(key) >= 2 and key not in HAND_KEYS and not past(key)
             and (key not in taken or own_form(key, value))
             and cost <= PRONOUNCED_COST and cost == cheapest[value]}
    known = known_words(frequency, web, bangla_words)
    said = rules_text(tool, list(spelt))
    # A spelling hunspell-bn knows is a Bangla word ("kill" is not কিল), but
    # for a loan whose own form the table gave its key (ভোট of ভোটে) and for
    # the loans it holds (HELD_LOANS: city সিটি).
    rows = {key: value for key, value in spelt.items()
            if (value not in bangla_words or own_form(key, value) or key in HELD_LOANS)
            and key in said and said[key] != value and said[key] not in known}
    return rows


def usable(value):
    """The table's repertoire: no joiner, hyphen, nukta or RHA, no final virama."""
    return 2 <= len(value) <= 30 and not re.search("[\u200c\u200d\\-' \u09dd\u09bc]", value) \
        and not value.endswith("\u09cd")


def listed_loans(hand_loans, rules, frequency):
    """The loans by hand that keep their key: a loan yields it only to the
    rules' text of the key where that is a common word (LOAN_YIELDS) far
    commoner (LOAN_FACTOR) than the loan."""
    def yields(key, value):
        said = rules.get(key)
        return said is not None and said != value and frequency.get(said, 0) >= LOAN_YIELDS \
            and frequency.get(said, 0) >= LOAN_FACTOR * max(frequency.get(value, 0), 1)

    return {key: value for key, value in hand_loans.items() if not yields(key, value)}


def reviewed_rows(rows, rules, frequency, left_to_rules, loans, hand=None):
    """The reviewed rows that stay, with the values by hand: a dropped key's
    row goes; a fixed key's takes the fix; a loan's takes the loan, or goes
    where the rules spell the loan; else a row goes where the policy leaves
    its key to the rules' word (`left_to_rules`: (key, word) pairs) or the
    rules' text of its key is a commoner counted word, unless it is kept."""
    hand = hand or HAND_DECISIONS
    out = []
    for key, value in rows:
        said = rules.get(key)
        if key in hand.drops:
            continue
        if key in hand.fixes:
            value = hand.fixes[key]
        elif key in loans and said != loans[key]:
            value = loans[key]
        elif key in loans:
            continue  # the rules spell the loan itself
        elif key not in hand.keeps and (key, value) in left_to_rules:
            continue  # the policy leaves the key to the rules' word (a word not far rarer)
        elif key not in hand.keeps and said and said != value \
                and frequency.get(said, 0) > max(frequency.get(value, 0), 1):
            continue  # the rules give a commoner counted word
        out.append([key, value])
    return out


class Table:
    """The table's rows as the passes add them: the first row of a key is
    the one that counts, and a later pass only fills the keys it lacks."""

    def __init__(self, rows, hand=None):
        self.hand = hand or HAND_DECISIONS
        self.rows = rows
        self.at = {}  # the first row of each key
        self.first_generated = {}  # the value each key would have without the reviewed rows
        for index, (key, _) in enumerate(rows):
            self.at.setdefault(key, index)

    def add(self, key, value):
        # The block after "status" is followed by "steam": no key may come between.
        # A value corrected by hand is used as it stands ("o": ও, one letter).
        if key in self.hand.drops or not (usable(value) or key in self.hand.fixes) or "status" < key < "steam":
            return
        self.first_generated.setdefault(key, value)
        if key in self.at:
            return  # a reviewed row stays; generated rows fill only the keys the table lacks
        self.at[key] = len(self.rows)
        self.rows.append([key, value])

    def values(self):
        """{key: the value of its first row}."""
        return {key: self.rows[row][1] for key, row in self.at.items()}


def add_generated_rows(table, generated, by_hand, chosen):
    """The generated rows ([key, word] or [key, word, "dictionary"]), then
    the rows by hand (`by_hand`: the loans, the fixes, the loans' endings),
    on the keys the table lacks. A key decided by hand (`chosen`: the loans
    and the fixes) takes no generated row, and a generated row for any word
    of the dictionary yields to a row by hand (naraile: the district's
    নড়াইলে, not নাড়াইলে, which only hunspell-bn holds)."""
    loan_keys = {row[0] for row in by_hand}
    generated = [row[:2] for row in generated
                 if row[0] not in chosen and not (row[2:] == ["dictionary"] and row[0] in loan_keys)]
    for key, value in generated + by_hand:
        table.add(key, value)


def add_pronounced_loans(table, pronounced):
    """The loans read from their pronunciation (pronounced_loans, which
    take no key the rows hold but the loan's own form's). They get no
    endings: with no review, the forms real text holds are as often a
    Bangla word's (mummir মামির, doney ডানে)."""
    for key, value in sorted(pronounced.items()):
        if key in table.at:
            table.rows[table.at[key]][1] = value  # the loan's own form held the English word
        else:
            table.add(key, value)


def add_countries(table, countries, rules, known):
    """A country's English name (argentina: আর্জেন্টিনা), on a key no row
    holds and whose rules' text is no word (`known`): "chad" stays চাঁদ, a
    casual spelling of the moon, not the country চাদ."""
    for key, value in sorted(countries.items()):
        if key not in table.at and rules.get(key) != value and rules.get(key) not in known:
            table.add(key, value)


def in_key_order(rows):
    """The rows in key order, a repeated key's first value first, but for
    the block after "status" (BLOCK), which stays after it."""
    status = [key for key, _ in rows].index("status")
    block = rows[status + 1:status + 1 + len(BLOCK)]
    assert [key for key, _ in block] == BLOCK
    rest = rows[:status + 1] + rows[status + 1 + len(BLOCK):]
    rest.sort(key=lambda row: row[0])  # stable: a repeated key keeps its first value first
    status = [key for key, _ in rest].index("status")
    return rest[:status + 1] + block + rest[status + 1:]


def reduced(rows, first_generated):
    """The fewest reviewed rows that give the table `rows`: a key's rows are
    needed unless its generated row alone gives the same; "status" and its
    block keep their place."""
    values = {}
    for key, value in rows:
        values.setdefault(key, []).append(value)
    return [row for row in rows if values[row[0]] != [first_generated.get(row[0])]
            or row[0] == "status" or row[0] in BLOCK]


def main():
    parser = argparse.ArgumentParser(description="Generates the built-in word table.")
    parser.add_argument("--tool", required=True, help="tool_builtin_word_candidates")
    parser.add_argument("--output", required=True, help="the table to write")
    parser.add_argument("--reviewed", default=REVIEWED)
    parser.add_argument("--frequency", default=FREQUENCY)
    parser.add_argument("--hunspell", default=HUNSPELL)
    parser.add_argument("--web", default=WEB)
    parser.add_argument("--cmu", default=loan_pronunciations.CMU, help="festlex-cmu's pronouncing dictionary")
    parser.add_argument("--english", default=loan_pronunciations.ENGLISH_WORDS, help="wamerican-small's word list")
    parser.add_argument("--countries", default=COUNTRIES, help="the countries' English and Bangla names")
    parser.add_argument("--reduce", action="store_true",
                        help="write the fewest reviewed rows that give the same table instead of the table")
    arguments = parser.parse_args()
    tool, frequency_list, web_list, hunspell_list = arguments.tool, arguments.frequency, arguments.web, arguments.hunspell
    for path, package in [(arguments.reviewed, "this repository"), (frequency_list, "this repository"),
                          (hunspell_list, "hunspell-bn"), (web_list, "tesseract-ocr-ben"), (tool, "this build"),
                          (arguments.cmu, "festlex-cmu"), (arguments.english, "wamerican-small")]:
        if not os.path.isfile(path):
            sys.exit(f"review_builtin_words: {path} is missing (from {package}; scripts/install-deps.sh "
                     "installs the packages)")

    frequency = {}
    for line in open(frequency_list, encoding="utf-8"):
        if not line.startswith("#"):
            word, count = line.rstrip("\n").split("\t")
            frequency[word] = int(count)
    lines = open(arguments.reviewed, encoding="utf-8").read().split("\n")
    header = []
    for line in lines:
        if line.startswith("#") or not line:
            header.append(line)
        else:
            break
    while header and not header[-1]:
        header.pop()
    rows = [line.split("\t") for line in lines if line and not line.startswith("#")]
    countries = {key: folded(value) for key, value in place_names(arguments.countries).items()}
    keys = [key for key, _ in rows] + list(ENGLISH) + list(LOANS) + list(PLACES) + list(countries)
    rules = rules_text(tool, keys)
    with tempfile.TemporaryDirectory() as scratch:
        left = os.path.join(scratch, "left-to-rules.tsv")
        generated = [line.split("\t") for line in
                     run(tool, ["--frequent", frequency_list, str(COMMONEST), web_list, hunspell_list, left]).splitlines()]
        left_to_rules = {tuple(line.split("\t")) for line in open(left, encoding="utf-8").read().splitlines()}

    web = set(run(tool, ["--web", web_list]).split())
    loans = listed_loans({**ENGLISH, **LOANS, **PLACES}, rules, frequency)
    table = Table(reviewed_rows(rows, rules, frequency, left_to_rules, loans))
    # A loan the rules already spell needs no row (job: জব), but its endings may.
    english = {key: value for key, value in loans.items() if rules.get(key) != value}
    by_hand = list(english.items()) + list(FIXES.items())
    bangla_words = hunspell_words(hunspell_list)  # read once, for both loan steps
    by_hand += loan_endings(loans, tool, frequency, web, bangla_words)
    add_generated_rows(table, generated, by_hand, chosen=set(loans) | set(FIXES))
    add_pronounced_loans(table, pronounced_loans(table.values(), tool, frequency, web, bangla_words,
                                                 arguments.cmu, arguments.english))
    add_countries(table, countries, rules, known_words(frequency, web, bangla_words))
    out = in_key_order(table.rows)
    if arguments.reduce:
        out = reduced(out, table.first_generated)
    # Whole or not at all: a build stopped halfway leaves no table behind.
    with open(arguments.output + ".part", "w", encoding="utf-8") as f:
        f.write("\n".join(header) + "\n" + "\n".join("\t".join(row) for row in out) + "\n")
    os.replace(arguments.output + ".part", arguments.output)
    print(f"{arguments.output}: {len(out)} rows")


if __name__ == "__main__":
    main()
