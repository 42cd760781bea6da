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
the text the phonetic rules make of each key, "--frequent", for the
casual spellings of the commonest words that the rules get wrong, and
"--web", for the web word list. Then it

- removes a row whose key the rules already turn into a commoner word of the
  list (the row would override the word a typist most likely means), and a
  row whose key the policy leaves to the rules' word (the generator lists
  them), except for the rows kept by hand below;
- adds the generated rows for the keys the table lacks (a reviewed row
  stays as it is);
- applies the corrections made by hand (FIXES, DROP, ENGLISH), and gives the
  English words their Bangla inflections (filer for ফাইলের) where the list
  counts the inflected form or the web word list holds it; a loan word yields
  its key only to a common word that is far commoner (LOAN_YIELDS);
- writes the rows in key order, keeping the block after "status" in place.

Running it again with its output as the reviewed rows changes nothing;
with --reduce it writes the fewest reviewed rows that give its table. Its
decisions by hand are the tables below; change them there rather than in the
data file.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REVIEWED = os.path.join(REPO, "data", "builtin_words_reviewed.tsv")  # rows of earlier reviews, and the header
FREQUENCY = os.path.join(REPO, "data", "frequency", "bn-words.tsv")
WEB = "/usr/share/tesseract-ocr/5/tessdata/ben.traineddata"  # final-O forms the list lacks (tesseract-ocr-ben)
HUNSPELL = "/usr/share/hunspell/bn_BD.dic"  # words the rules may already mean (hunspell-bn)
COMMONEST = 100000  # words of the frequency list given rows: all of them (the policy: tool_builtin_word_candidates)

# Values corrected by hand: wrong, rare, misspelt or too near a vulgar word.
FIXES = {
    "jor": "জোর", "kata": "কাটা", "cut": "কাট", "chad": "চাঁদ",
    "sharir": "শারীর", "printer": "প্রিন্টার", "shit": "শীত", "shunyo": "শূন্য",
    "shreni": "শ্রেণি", "krosh": "ক্রোশ", "ghonta": "ঘণ্টা", "kona": "কোনা",
    "malti": "মালতী", "digri": "ডিগ্রি",
}
# Rows kept although the rules give a counted word: the row is what a typist
# means (the office texts count the rarer sense more often).
KEEP = {"bag", "lok", "luko", "map", "ongko", "path", "thai"}
# Generated keys left out: an English word, another common word, a misspelt
# or unwanted value.
DROP = {"joun", "ling", "cat", "cato", "cyat", "has", "haso", "sota", "tome", "esh", "das", "daso",
        "sara", "shim", "kaai", "eksho", "di", "shami", "suto", "tali", "besh", "besho", "shuno", "tyag",
        "tyago", "bara", "hal",
        # Keys the suggestion-search tests type as words without a row.
        "bani", "bon"}
# English words of the list's top, as typists spell them.
ENGLISH = {
    "text": "টেক্সট", "click": "ক্লিক", "load": "লোড", "tab": "ট্যাব", "default": "ডিফল্ট",
    "font": "ফন্ট", "icon": "আইকন", "memory": "মেমরি", "set": "সেট", "line": "লাইন",
    "bookmark": "বুকমার্ক", "tool": "টুল", "label": "লেবেল", "object": "অবজেক্ট",
    "record": "রেকর্ড", "child": "চাইল্ড", "menu": "মেনু", "tag": "ট্যাগ", "widget": "উইজেট",
    "mode": "মোড", "database": "ডাটাবেস", "install": "ইনস্টল", "space": "স্পেস",
    "input": "ইনপুট", "focus": "ফোকাস", "site": "সাইট", "block": "ব্লক",
    "reference": "রেফারেন্স", "function": "ফাংশন", "pixel": "পিক্সেল", "frame": "ফ্রেম",
    "setting": "সেটিং", "code": "কোড", "folder": "ফোল্ডার", "item": "আইটেম",
    "column": "কলাম", "data": "ডাটা", "file": "ফাইল", "button": "বাটন", "window": "উইন্ডো",
    # Everyday English words of speech and chat, in their usual Bangla spelling.
    "friend": "ফ্রেন্ড", "school": "স্কুল", "phone": "ফোন", "please": "প্লিজ", "share": "শেয়ার",
    "message": "মেসেজ", "mobile": "মোবাইল", "charge": "চার্জ", "ticket": "টিকিট", "cricket": "ক্রিকেট",
    "football": "ফুটবল", "batting": "ব্যাটিং", "bowling": "বোলিং", "meeting": "মিটিং", "boss": "বস",
    "bus": "বাস", "class": "ক্লাস", "doctor": "ডাক্তার", "budget": "বাজেট", "miss": "মিস",
    "picnic": "পিকনিক", "sorry": "সরি", "thanks": "থ্যাংকস", "thank": "থ্যাংক", "office": "অফিস",
    "college": "কলেজ", "university": "ইউনিভার্সিটি", "hospital": "হাসপাতাল", "train": "ট্রেন",
    "station": "স্টেশন", "market": "মার্কেট", "shop": "শপ", "game": "গেম", "team": "টিম",
    "match": "ম্যাচ", "player": "প্লেয়ার", "facebook": "ফেসবুক", "video": "ভিডিও", "photo": "ফটো",
    "computer": "কম্পিউটার", "laptop": "ল্যাপটপ", "internet": "ইন্টারনেট", "online": "অনলাইন",
    "exam": "এক্সাম", "result": "রেজাল্ট", "teacher": "টিচার", "student": "স্টুডেন্ট",
    "birthday": "বার্থডে", "party": "পার্টি", "cake": "কেক", "gift": "গিফট", "love": "লাভ",
    "good": "গুড", "morning": "মর্নিং", "night": "নাইট", "tension": "টেনশন", "problem": "প্রবলেম",
    "busy": "বিজি", "free": "ফ্রি", "call": "কল", "number": "নাম্বার", "card": "কার্ড",
    "bank": "ব্যাংক", "car": "কার", "road": "রোড", "hotel": "হোটেল", "restaurant": "রেস্টুরেন্ট",
    "medicine": "মেডিসিন", "fever": "ফিভার", "police": "পুলিশ", "news": "নিউজ", "tv": "টিভি",
    "lunch": "লাঞ্চ", "dinner": "ডিনার", "breakfast": "ব্রেকফাস্ট", "chocolate": "চকলেট",
    "coffee": "কফি", "ice": "আইস", "cream": "ক্রিম", "dress": "ড্রেস", "shirt": "শার্ট",
    "pant": "প্যান্ট", "room": "রুম", "wifi": "ওয়াইফাই", "app": "অ্যাপ",
    "post": "পোস্ট", "comment": "কমেন্ট", "like": "লাইক", "status": "স্ট্যাটাস", "group": "গ্রুপ",
    "chat": "চ্যাট", "reply": "রিপ্লাই", "sir": "স্যার", "madam": "ম্যাডাম", "hello": "হ্যালো",
    "bye": "বাই", "ok": "ওকে", "okay": "ওকে", "plz": "প্লিজ",
    # Loan words of the home, the shop, work and travel, in their usual Bangla spelling.
    "cup": "কাপ", "paper": "পেপার", "bed": "বেড", "sheet": "শিট", "plate": "প্লেট", "glass": "গ্লাস",
    "bottle": "বোতল", "table": "টেবিল", "chair": "চেয়ার", "pen": "পেন",
    "box": "বক্স", "jacket": "জ্যাকেট", "sweater": "সোয়েটার", "tiffin": "টিফিন", "nurse": "নার্স",
    "test": "টেস্ট", "report": "রিপোর্ট", "blood": "ব্লাড", "pressure": "প্রেশার", "sugar": "সুগার",
    "tablet": "ট্যাবলেট", "injection": "ইনজেকশন", "operation": "অপারেশন", "homework": "হোমওয়ার্ক",
    "tuition": "টিউশন", "coaching": "কোচিং", "note": "নোট", "copy": "কপি", "email": "ইমেইল",
    "password": "পাসওয়ার্ড", "download": "ডাউনলোড", "upload": "আপলোড", "software": "সফটওয়্যার",
    "website": "ওয়েবসাইট", "manager": "ম্যানেজার", "salary": "স্যালারি", "company": "কোম্পানি",
    "project": "প্রজেক্ট", "deadline": "ডেডলাইন", "order": "অর্ডার", "delivery": "ডেলিভারি",
    "price": "প্রাইস", "discount": "ডিসকাউন্ট", "offer": "অফার", "shopping": "শপিং", "mall": "মল",
    "taxi": "ট্যাক্সি", "flight": "ফ্লাইট", "plane": "প্লেন", "airport": "এয়ারপোর্ট", "visa": "ভিসা",
    "passport": "পাসপোর্ট", "jam": "জ্যাম", "traffic": "ট্রাফিক", "signal": "সিগন্যাল",
    "cinema": "সিনেমা", "movie": "মুভি", "music": "মিউজিক", "film": "ফিল্ম", "camera": "ক্যামেরা",
    "selfie": "সেলফি", "battery": "ব্যাটারি", "charger": "চার্জার", "sim": "সিম", "recharge": "রিচার্জ",
    "balance": "ব্যালেন্স", "fridge": "ফ্রিজ", "fan": "ফ্যান", "light": "লাইট", "switch": "সুইচ",
    "current": "কারেন্ট", "gas": "গ্যাস", "welcome": "ওয়েলকাম", "happy": "হ্যাপি",
    "weekend": "উইকেন্ড", "holiday": "হলিডে", "tour": "ট্যুর", "smart": "স্মার্ট", "style": "স্টাইল",
    "fashion": "ফ্যাশন", "cute": "কিউট", "nice": "নাইস", "best": "বেস্ট", "super": "সুপার",
    "plan": "প্ল্যান", "idea": "আইডিয়া", "late": "লেট", "sure": "শিওর", "score": "স্কোর",
    "captain": "ক্যাপ্টেন", "final": "ফাইনাল", "goal": "গোল",
}
def folded(text):
    """The spellings this program writes: nukta letters precomposed."""
    return text.replace("\u09af\u09bc", "\u09df").replace("\u09a1\u09bc", "\u09dc").replace("\u09a2\u09bc", "\u09dd")


ENGLISH = {key: folded(value) for key, value in ENGLISH.items()}
FIXES = {key: folded(value) for key, value in FIXES.items()}
# A loan word typed the English way gets its Bangla spelling unless the
# rules make a common word of its key (seen LOAN_YIELDS times or more) that is
# also far commoner (LOAN_FACTOR times) than the loan word.
LOAN_YIELDS, LOAN_FACTOR = 100, 16
# Bangla endings typed after an English word: (Bangla, Latin).
SUFFIXES = [("ের", "er"), ("ে", "e"), ("টি", "ti"), ("র", "r"), ("টা", "ta"), ("কে", "ke"), ("গুলো", "gulo"),
            ("দের", "der")]
VOWEL_SIGNS = set("ািীুূৃেৈোৌ")
BLOCK = ["hackers", "learners", "ramdisk", "tourism"]  # stands after "status"
# Rows quoted in the table's description: they stay whatever the rules make of their keys.
QUOTED = {"abdar", "abdomen", "abhishek", "abong", "academy", "account", "advanced", "cakri-bakri", "can't",
          "check-post", "checkpost", "close-up", "e-mail", "email", "fa^ktal", "fa^ktale", "ha^tenni", "haora",
          "howra", "howrah", "hi-fi", "kolkata", "lotion", "omrah", "palki-behara", "pha^ktal", "pha^ktale",
          "rack", "racket", "ragging", "ram", "ramdisk", "sa:", "saad", "samna-samni", "semi-final", "settings",
          "tukra-takra", "won't", "zokhontokhoni", "ekrokomi", "option", "options", "palta"}


def run(tool, args, stdin=None):
    done = subprocess.run([tool] + args, input=stdin, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"review_builtin_words: {tool} {' '.join(args)} failed:\n{done.stderr}")
    return done.stdout


def main():
    parser = argparse.ArgumentParser(description="Generates the built-in word table.")
    parser.add_argument("--tool", required=True, help="tool_builtin_word_candidates")
    parser.add_argument("--output", required=True, help="the table to write")
    parser.add_argument("--reviewed", default=REVIEWED)
    parser.add_argument("--frequency", default=FREQUENCY)
    parser.add_argument("--hunspell", default=HUNSPELL)
    parser.add_argument("--web", default=WEB)
    parser.add_argument("--reduce", action="store_true",
                        help="write the fewest reviewed rows that give the same table instead of the table")
    arguments = parser.parse_args()
    tool, frequency_list, web_list, hunspell_list = arguments.tool, arguments.frequency, arguments.web, arguments.hunspell
    for path, package in [(arguments.reviewed, "this repository"), (frequency_list, "this repository"),
                          (hunspell_list, "hunspell-bn"), (web_list, "tesseract-ocr-ben"), (tool, "this build")]:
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
    rules = dict(line.split("\t", 1) for line in
                 run(tool, ["--keys"], "\n".join([key for key, _ in rows] + list(ENGLISH)) + "\n").splitlines() if "\t" in line)
    with tempfile.TemporaryDirectory() as scratch:
        left = os.path.join(scratch, "left-to-rules.tsv")
        generated = [line.split("\t") for line in
                     run(tool, ["--frequent", frequency_list, str(COMMONEST), web_list, hunspell_list, left]).splitlines()]
        left_to_rules = {tuple(line.split("\t")) for line in open(left, encoding="utf-8").read().splitlines()}

    def usable(value):
        # The table's repertoire: no joiner, hyphen, nukta or RHA, no final virama.
        return 2 <= len(value) <= 30 and not re.search("[\u200c\u200d\\-' \u09dd\u09bc]", value) \
            and not value.endswith("\u09cd")

    web = set(run(tool, ["--web", web_list]).split())

    def yields(key, value):
        said = rules.get(key)
        return said is not None and said != value and frequency.get(said, 0) >= LOAN_YIELDS \
            and frequency.get(said, 0) >= LOAN_FACTOR * max(frequency.get(value, 0), 1)

    english = {key: value for key, value in ENGLISH.items() if not yields(key, value)}
    out, at = [], {}
    for key, value in rows:
        said = rules.get(key)
        if key in DROP:
            continue
        if key in FIXES:
            value = FIXES[key]
        elif key in english:
            value = english[key]
        elif key not in KEEP and key not in QUOTED and (key, value) in left_to_rules:
            continue  # the policy leaves the key to the rules' word (a word not far rarer)
        elif key not in KEEP and said and said != value and frequency.get(said, 0) > max(frequency.get(value, 0), 1):
            continue
        at.setdefault(key, len(out))
        out.append([key, value])
    extra = list(english.items()) + list(FIXES.items())
    for latin, bangla in english.items():
        for ending, typed in SUFFIXES:
            if ending == "র" and bangla[-1] not in VOWEL_SIGNS:
                continue
            stem = latin[:-1] if latin.endswith("e") and typed[0] == "e" else latin
            if typed == "e" and latin.endswith("e"):
                continue
            if bangla + ending in frequency or bangla + ending in web:
                extra.append((stem + typed, bangla + ending))
    first_generated = {}  # the generated value of each key, were it not reviewed
    chosen = set(english) | set(FIXES)  # decided by hand: generated rows never replace them
    for key, value in [row for row in generated if row[0] not in chosen] + extra:
        # The block after "status" is followed by "steam": no key may come between.
        if key in DROP or not usable(value) or "status" < key < "steam":
            continue
        first_generated.setdefault(key, value)
        if key in at:
            continue  # a reviewed row stays; generated rows fill only the keys the table lacks
        at[key] = len(out)
        out.append([key, value])

    status = [key for key, _ in out].index("status")
    block = out[status + 1:status + 1 + len(BLOCK)]
    assert [key for key, _ in block] == BLOCK
    rest = out[:status + 1] + out[status + 1 + len(BLOCK):]
    rest.sort(key=lambda row: row[0])  # stable: a repeated key keeps its first value first
    status = [key for key, _ in rest].index("status")
    out = rest[:status + 1] + block + rest[status + 1:]
    if arguments.reduce:
        # A key's reviewed rows are needed unless the generated row alone
        # gives the same; "status" and its block keep their place.
        values = {}
        for key, value in out:
            values.setdefault(key, []).append(value)
        out = [row for row in out if values[row[0]] != [first_generated.get(row[0])]
               or row[0] == "status" or row[0] in BLOCK]
    # Whole or not at all: a build stopped halfway leaves no table behind.
    with open(arguments.output + ".part", "w", encoding="utf-8") as f:
        f.write("\n".join(header) + "\n" + "\n".join("\t".join(row) for row in out) + "\n")
    os.replace(arguments.output + ".part", arguments.output)
    print(f"{arguments.output}: {len(out)} rows")


if __name__ == "__main__":
    main()
