"""English loan words reached from their pronunciation: the Bangla spellings
an English word may have, read from its phonemes in the CMU pronouncing
dictionary (Debian's festlex-cmu), of which only those that real Bangla text
holds are ever used (data/review_builtin_words.py decides the rows).

A Bangla loan spelling follows how the word is said, not how it is spelt:
"power" p aw er is পাওয়ার, "ready" r eh d iy is রেডি. Each phoneme has a few
Bangla spellings (PHONEMES); a word's candidates are every combination,
bounded, first alternatives first.
"""
import re

CMU = "/usr/share/festival/dicts/cmu/cmudict-0.4.out"  # festlex-cmu
ENGLISH_WORDS = "/usr/share/dict/american-english-small"  # wamerican-small: the commoner English words

HASANTA = "\u09cd"
YYA = "\u09df"
CANDIDATE_LIMIT = 400  # candidates kept per pronunciation while they grow

# Consonant phonemes: the Bangla letters that write them, likeliest first.
CONSONANTS = {
    "p": ["প"], "b": ["ব"], "t": ["ট"], "d": ["ড"], "k": ["ক"], "g": ["গ"],
    "m": ["ম"], "n": ["ন"], "l": ["ল"], "f": ["ফ"], "v": ["ভ"], "s": ["স"],
    "z": ["জ"], "sh": ["শ"], "zh": ["জ", "শ"], "ch": ["চ"], "jh": ["জ"],
    "th": ["থ"], "dh": ["দ"], "hh": ["হ"],
    "r": ["র"],  # before a vowel; after one see r below
}
# Vowel phonemes: (forms at the start of a word or after a vowel, vowel signs
# after a consonant). "" is the consonant's own vowel (অ), written with no sign.
VOWELS = {
    "aa": (["আ", "অ", "ও"], ["া", "", "ো"]),          # father, shop: শপ
    "ae": (["অ্যা", "এ", "আ"], ["্যা", "ে", "া"]),     # cap ক্যাপ, bank ব্যাংক
    "ah": (["আ", "অ", "ও"], ["া", "", "ো"]),          # cup কাপ, company কোম্পানি
    "ax": (["অ", "আ", "এ", "ও", "ই"], ["", "া", "ে", "ো", "ি"]),  # the unstressed vowel: button বাটন, sofa সোফা, quality কোয়ালিটি
    "ao": (["অ", "ও", "আ"], ["", "ো", "া"]),          # ball বল, water ওয়াটার
    "aw": (["আউ"], ["াউ"]),                           # down ডাউন
    "ay": (["আই"], ["াই"]),                           # five ফাইভ
    "eh": (["এ", "অ্যা"], ["ে", "্যা"]),              # bed বেড
    "ey": (["এ", "এই"], ["ে", "েই"]),                 # game গেম, pain পেইন
    "ih": (["ই", "এ"], ["ি", "ে"]),                   # ticket টিকিট
    "iy": (["ই", "ঈ"], ["ি", "ী"]),                   # ready রেডি
    "ow": (["ও", "অ"], ["ো", ""]),                   # phone ফোন, photo ফটো
    "oy": (["অয়", "অয়ে"], ["য়", "য়ে"]),              # boy বয়, voice ভয়েস
    "uh": (["উ"], ["ু"]),                             # book বুক
    "uw": (["উ", "ঊ"], ["ু", "ূ"]),                   # school স্কুল
    # The r-coloured vowel, written with its r (see r below): paper পেপার,
    # nurse নার্স, motor মোটর; never ের, the genitive of a Bangla word
    "er": (["আ", "অ"], ["া", ""]),
}
# Vowels whose first two spellings are equally likely, the commoner in text
# deciding: American "aa" and "ao" are British o in "body" বডি, "shop" শপ,
# "ball" বল, but a in "father", "water" ওয়াটার.
FREE = {"aa": 2, "ao": 2}
# Before another vowel, a diphthong's glide is the YYA that follows it:
# fire ফায়ার, power পাওয়ার.
BEFORE_VOWEL = {
    "aw": (["আউ", "আও"], ["াউ", "াও"]),
    "ay": (["আই", "আ"], ["াই", "া"]),
}
# A vowel before a coda r that Bangla writes with a glide: share শেয়ার,
# hardware হার্ডওয়্যার, here হিয়ার.
BEFORE_R = {
    "eh": (["এয়া", "অ্যা", "এ"], ["েয়া", "্যা", "ে"]),
    "ih": (["ইয়া", "ই"], ["িয়া", "ি"]),
    "iy": (["ইয়া", "ই"], ["িয়া", "ি"]),
}
# The a of "bath", "class", "chance", said long before f, th, s and n with
# a consonant in the English Bangla borrowed from: আ as freely as ্যা, the
# counts choosing (class ক্লাস, chance চান্স; gas গ্যাস).
BATH = (["অ্যা", "আ", "এ"], ["্যা", "া", "ে"])
BATH_BEFORE = {"f", "th", "s"}
BATH_BEFORE_N = {"s", "t", "ch", "d", "sh"}
# The glides: w is ও or উ, y is ই, followed by their vowel (water ওয়াটার:
# ও, then আ after a vowel written য় + া; wicket উইকেট; music মিউজিক; yes ইয়েস).
GLIDES = {"w": (["ও", "উ"], ["ো", "ু", "ও"]), "y": (["ই"], ["ি"])}  # hardware হার্ডওয়্যার: ও after a consonant
# ng is the anusvara (a sign: the next consonant is not joined to it) or
# ঙ, which joins: bank ব্যাংক, finger ফিঙ্গার.
NG = ["ং", "ঙ"]


def pronunciations(path=CMU):
    """{word: [phonemes, ...]} of the dictionary's lower-case letter-only
    words, every pronunciation it lists."""
    entry = re.compile(r'^\("([a-z]+)" \S+ \((.*)\)\)\s*$')
    words = {}
    with open(path, encoding="latin-1") as lexicon:
        for line in lexicon:
            match = entry.match(line)
            if match:
                phonemes = re.findall(r"[a-z]+", re.sub(r"\d", "", match.group(2)))
                words.setdefault(match.group(1), [])
                if phonemes not in words[match.group(1)]:
                    words[match.group(1)].append(phonemes)
    return words


def english_words(path=ENGLISH_WORDS):
    """The word list's lower-case letter-only words: a word listed only
    capitalised is a proper name, which gets no loan row."""
    with open(path, encoding="utf-8", errors="replace") as listed:
        return {line.strip() for line in listed if re.fullmatch(r"[a-z]+", line.strip())}


# The unstressed vowel (ax) is written as the English word spells it: the
# last vowel letter of its syllable's letters (payment পেমেন্ট, rocket রকেট,
# notification নোটিফিকেশন, circus সার্কাস, special স্পেশাল, nation নেশন).
SCHWA_LETTERS = {"a": ("আ", "া"), "e": ("এ", "ে"), "i": ("ই", "ি"), "y": ("ই", "ি"), "o": ("অ", ""), "u": ("আ", "া")}


def schwa_spellings(word, phonemes):
    """[(initial, sign) or None] for each phoneme: the spelling of each
    unstressed vowel from the English word's letters, where its vowel
    letters (runs of them; a silent final e left out) and its vowel
    phonemes pair one to one; None everywhere else."""
    groups = re.findall(r"[aeiou]+y?|(?<=[^aeiou])y(?![aeiou])", word)
    vowels = [index for index, phoneme in enumerate(phonemes) if phoneme in VOWELS]
    if len(groups) == len(vowels) + 1 and groups[-1] == "e" and word.endswith("e"):
        groups.pop()
        # "a" before a silent e is said as "i" there, and written ে
        # (private প্রাইভেট, palace প্যালেস, chocolate চকলেট)
        if groups and groups[-1] == "a":
            groups[-1] = "e"
    hints = [None] * len(phonemes)
    if len(groups) != len(vowels):
        return hints
    # A final "-le" after a consonant spells no vowel before its l: Bangla
    # writes either (ঈগল, সিঙ্গেল), so the usual order stands.
    syllabic_l = re.search(r"[^aeiouy]le$", word) is not None and phonemes[-2:] == ["ax", "l"]
    for index, group in zip(vowels, groups):
        if syllabic_l and index == len(phonemes) - 2:
            continue
        if phonemes[index] == "ax":
            hints[index] = SCHWA_LETTERS[group[-1]]
    return hints


def spellings(phonemes, limit=CANDIDATE_LIMIT, word=None):
    """[(Bangla spelling, cost)] of a phoneme string, cheapest first, at most
    `limit` while they grow: the cost counts the phonemes written with
    another than their first spelling. Each partial spelling remembers what
    it ends in: a consonant (the next consonant joins it with a hasanta, or
    between syllables may stand plain, as Bangla writes either), a vowel (the
    next vowel is written as a letter, or YYA with its sign), a sign (ং) or
    the start of the word."""
    partial = [("", "start", 0)]
    schwas = schwa_spellings(word, phonemes) if word else [None] * len(phonemes)
    for index, phoneme in enumerate(phonemes):
        rest = phonemes[index + 1:]
        grown = []
        for text, last, cost in partial:
            grown += [(text + add, kind, cost + extra)
                      for add, kind, extra in _options(phoneme, rest, last, phonemes[:index], schwas[index])]
        partial = sorted(grown, key=lambda spelling: spelling[2])[:limit]
    cheapest = {}
    for text, _, cost in partial:
        if text:
            cheapest.setdefault(folded(text), cost)
    return list(cheapest.items())


def folded(text):
    """The spellings this program writes: nukta letters precomposed."""
    return text.replace("\u09af\u09bc", "\u09df").replace("\u09a1\u09bc", "\u09dc").replace("\u09a2\u09bc", "\u09dd")


def _sounded(phoneme):
    return phoneme in VOWELS or phoneme in GLIDES


def _vowel_options(initial, signs, last, final, free=1):
    """(text, kind, cost) of a vowel: its letter, or its sign after a
    consonant; the first `free` forms cost nothing."""
    def ranked(forms, prefix=""):
        return [(prefix + form, "vowel", max(0, rank - free + 1)) for rank, form in enumerate(forms)
                if not (final and not form)]  # a word ending in a bare consonant is read without its vowel
    if last == "consonant":
        return ranked(signs)
    if last == "start":
        return ranked(initial)
    return ranked(initial) + ranked(signs, YYA)


def _consonant_options(letters, last, before):
    if last != "consonant":
        return [(letter, "consonant", rank) for rank, letter in enumerate(letters)]
    joined = [(HASANTA + letter, "consonant", rank) for rank, letter in enumerate(letters)]
    # After the first vowel a consonant may also stand plain (হ্যান্ডলিং,
    # টেক্সট); in the first cluster of a word it joins (স্ক্রিন, প্লেট).
    if any(_sounded(phoneme) for phoneme in before):
        return joined + [(letter, "consonant", rank) for rank, letter in enumerate(letters)]
    return joined


def _options(phoneme, rest, last, before=(), schwa=None):
    """(text to add, what the spelling then ends in, cost) for one phoneme,
    given the phonemes before and after it; `schwa`, the spelling the
    English letters give an unstressed vowel, comes first."""
    following = rest[0] if rest else None
    final = not rest
    if schwa is not None:
        initial, signs = VOWELS["ax"]
        return _vowel_options([schwa[0]] + [form for form in initial if form != schwa[0]],
                              [schwa[1]] + [form for form in signs if form != schwa[1]], last, final)
    if phoneme == "er":
        # the vowel, then its r as a coda (below)
        initial, signs = VOWELS["er"]
        return [(vowel + r, kind, cost + more) for vowel, _, cost in _vowel_options(initial, signs, last, False)
                for r, kind, more in _options("r", rest, "vowel", before)]
    if phoneme in BEFORE_R and following == "r":
        return _vowel_options(*BEFORE_R[phoneme], last, final)
    if phoneme in BEFORE_VOWEL and following is not None and _sounded(following):
        return _vowel_options(*BEFORE_VOWEL[phoneme], last, final)
    if phoneme == "ae" and (following in BATH_BEFORE or (following == "n" and len(rest) > 1
                                                          and rest[1] in BATH_BEFORE_N)):
        return _vowel_options(*BATH, last, final, 2)
    if phoneme in VOWELS:
        return _vowel_options(*VOWELS[phoneme], last, final, FREE.get(phoneme, 1))
    if phoneme in GLIDES:
        return _vowel_options(*GLIDES[phoneme], last, final)
    if phoneme == "ng":
        # before a vowel only ঙ: সিংয়ের is "of Singh", not "singer"
        if following and _sounded(following):
            return _consonant_options(NG[1:], last, before)
        return [(NG[0], "sign", 0)] + [(text, kind, 1) for text, kind, _ in _consonant_options(NG[1:], last, before)]
    if phoneme == "r" and last in ("vowel", "sign") and not (following and _sounded(following)):
        # after a vowel: a reph on the next consonant (কার্ড) or the final র
        # (কার); never dropped, which would spell another word ("first" is
        # ফার্স্ট, not ফাস্ট "fast")
        return [("র", "consonant", 0)]
    if phoneme in CONSONANTS:
        letters = CONSONANTS[phoneme]
        if final and phoneme in ("s", "z") and last == "consonant":
            # a plural s stands plain after its cluster, and is স after a
            # consonant however said: কিডস, কার্ডস
            return [("স", "consonant", 0)] + _consonant_options(letters, last, before)
        return _consonant_options(letters, "vowel" if last == "sign" else last, before)
    return []  # a phoneme this table does not know spells nothing: the word gets no candidate through it


def loan_spellings(words, pronounced, count):
    """{word: (Bangla spelling, cost)} of those `words` one of whose
    candidate spellings real Bangla text holds: `count(spelling)` is its
    count, or None where no word list holds it. Of several, the cheapest
    (a dearer one is as often another word's: "sitting" is not সেটিং), and
    of those the commoner. A spelling is never invented."""
    spelt = {}
    for word in words:
        best = None  # (cost, minus count, spelling)
        for phonemes in pronounced.get(word, []):
            for candidate, cost in spellings(phonemes, word=word):
                seen = count(candidate)
                if seen is not None and (best is None or (cost, -seen) < best[:2]):
                    best = (cost, -seen, candidate)
        if best is not None:
            spelt[word] = (best[2], best[0])
    return spelt
