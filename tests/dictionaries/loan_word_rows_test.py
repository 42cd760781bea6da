#!/usr/bin/env python3
"""Loan words typed the English way: the Bangla endings the review script
makes for them, that their spellings are real ones, and the rows they get in
the generated built-in word table.

    loan_word_rows_test.py --tool TOOL --table TABLE
"""
import argparse
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))
import loan_pronunciations as pronounce  # noqa: E402
import review_builtin_words as review  # noqa: E402

ARGUMENTS = None


def table_rows():
    rows = {}
    with open(ARGUMENTS.table, encoding="utf-8") as table:
        for line in table:
            if line.strip() and not line.startswith("#"):
                key, value = line.rstrip("\n").split("\t")
                rows.setdefault(key, value)
    return rows


class EndingForms(unittest.TestCase):
    def test_endings_follow_the_last_sound_of_the_bangla_spelling(self):
        cases = [
            # after a consonant: এ and এর; a silent final "e" goes before them
            ("phone", "ফোন", False, {"phoner": "ফোনের", "phoney": "ফোনে", "phoneta": "ফোনটা"}),
            ("laptop", "ল্যাপটপ", False, {"laptope": "ল্যাপটপে", "laptopey": "ল্যাপটপে", "laptoper": "ল্যাপটপের",
                                         "laptopgulo": "ল্যাপটপগুলো", "laptopke": "ল্যাপটপকে",
                                         "laptopder": "ল্যাপটপদের", "laptopti": "ল্যাপটপটি"}),
            # after a vowel: তে and র; after AA also য়
            ("photo", "ফটো", False, {"photote": "ফটোতে", "photor": "ফটোর", "photogulo": "ফটোগুলো"}),
            ("camera", "ক্যামেরা", False, {"cameray": "ক্যামেরায়", "camerate": "ক্যামেরাতে"}),
            ("video", "ভিডিও", False, {"videor": "ভিডিওর"}),
            # a final "y" said as ই may be typed "i"
            ("party", "পার্টি", False, {"partyr": "পার্টির", "partir": "পার্টির", "partita": "পার্টিটা"}),
            # a place takes the case endings only
            ("khulna", "খুলনা", True, {"khulnay": "খুলনায়", "khulnar": "খুলনার"}),
            ("london", "লন্ডন", True, {"londone": "লন্ডনে", "londoner": "লন্ডনের"}),
            # a final candrabindu belongs to the vowel; after a final anusvara য়ে and য়ের
            ("naogaon", "নওগাঁ", True, {"naogaony": "নওগাঁয়", "naogaonr": "নওগাঁর", "naogaone": None}),
            ("meeting", "মিটিং", False, {"meetinge": "মিটিংয়ে", "meetinger": "মিটিংয়ের"}),
        ]
        for latin, bangla, case_only, expected in cases:
            with self.subTest(latin=latin):
                forms = dict(review.ending_forms(latin, review.folded(bangla), case_only))
                for key, value in expected.items():
                    self.assertEqual(forms.get(key), value and review.folded(value), key)
                # the English spelling stays the English word: "phone" is ফোন, not ফোনে
                self.assertNotIn(latin, forms)
                if case_only:
                    self.assertFalse([key for key in forms if key.endswith(("ta", "ti", "gulo", "ke", "der"))])


class LoanSpellings(unittest.TestCase):
    def test_every_listed_spelling_is_one_the_word_lists_hold(self):
        if not os.path.isfile(review.WEB):
            self.skipTest("tesseract-ocr-ben is not installed")
        web = set(review.run(ARGUMENTS.tool, ["--web", review.WEB]).split())
        with open(review.FREQUENCY, encoding="utf-8") as frequency:
            counted = {line.split("\t")[0] for line in frequency if not line.startswith("#")}
        for latin, bangla in {**review.LOANS, **review.PLACES}.items():
            with self.subTest(latin=latin):
                self.assertTrue(bangla in web or bangla in counted, bangla)


class PlaceNames(unittest.TestCase):
    def test_names_are_typed_without_spaces_or_apostrophes(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "districts.tsv")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# a comment\nCox's Bazar\tকক্সবাজার\nChapai Nawabganj\tচাঁপাইনবাবগঞ্জ\n")
            self.assertEqual(review.place_names(path),
                             {"coxsbazar": "কক্সবাজার", "chapainawabganj": "চাঁপাইনবাবগঞ্জ"})

    def test_a_damaged_list_stops_the_build_with_its_line(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "districts.tsv")
            for text, line in [("Dhaka\tঢাকা\nBroken line\n", 2), ("Dhaka\tDhaka\n", 1), ("\tঢাকা\n", 1)]:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                with self.subTest(text=text), self.assertRaises(SystemExit) as stopped:
                    review.place_names(path)
                self.assertIn(f"districts.tsv:{line} ", str(stopped.exception))


class PronouncedSpellings(unittest.TestCase):
    def test_a_phoneme_string_gives_the_bangla_spellings_of_its_sound(self):
        # (phonemes, spellings among the candidates, spellings never among them)
        cases = [
            ("p aw er", ["পাওয়ার"], []),                       # power: the diphthong's glide before a vowel
            ("r eh d iy", ["রেডি"], []),                        # ready
            ("w ao t er", ["ওয়াটার"], []),                      # water: w then a vowel after it
            ("v oy s", ["ভয়েস"], []),                           # voice
            ("f ay v", ["ফাইভ"], ["ফাভ"]),                      # five: আই shortens only before a vowel
            ("s k r iy n", ["স্ক্রিন"], ["সকরিন", "স্করিন"]),      # screen: the first cluster joins
            ("f er s t", ["ফার্স্ট"], ["ফাস্ট"]),                 # first: its r is never dropped
            ("t eh k s t", ["টেক্সট"], []),                      # text: later clusters may stand plain
            ("b ae ng k", ["ব্যাংক", "ব্যাঙ্ক"], []),              # bank
            ("k ih d z", ["কিডস"], []),                          # kids: a plural s after a consonant
            ("s ih ng er", ["সিঙার"], ["সিংয়ার", "সিংআর"]),     # singer: before a vowel only ঙ
            ("p ey p er", ["পেপার"], ["পেপের"]),                 # paper: er is never ের, a genitive
            ("s ow f ax", ["সোফা"], ["সোফ"]),                    # sofa: a final vowel is written
        ]
        for phonemes, present, absent in cases:
            with self.subTest(phonemes=phonemes):
                spelt = [spelling for spelling, _ in pronounce.spellings(phonemes.split())]
                for spelling in present:
                    self.assertIn(review.folded(spelling), spelt)
                for spelling in absent:
                    self.assertNotIn(review.folded(spelling), spelt)

    def test_the_unstressed_vowel_is_spelt_as_the_english_letters_spell_it(self):
        # (word, phonemes, the one spelling that costs nothing among these, dearer ones)
        cases = [
            ("payment", "p ey m ax n t", "পেমেন্ট", ["পেমন্ট"]),
            ("notification", "n ow t ax f ax k ey sh ax n", "নোটিফিকেশন", ["নোটফকেশন"]),
            ("circus", "s er k ax s", "সার্কাস", ["সার্কস"]),
            ("nation", "n ey sh ax n", "নেশন", ["নেশান"]),
            # a silent final e counts no vowel
            ("private", "p r ay v ax t", "প্রাইভেট", ["প্রাইভট"]),
            # "-le" writes no vowel before its l: the usual first spelling stands
            ("eagle", "iy g ax l", "ইগল", ["ইগেল"]),
        ]
        for word, phonemes, free, dearer in cases:
            with self.subTest(word=word):
                costs = dict(pronounce.spellings(phonemes.split(), word=word))
                self.assertEqual(costs[review.folded(free)], 0)
                for spelling in dearer:
                    self.assertGreater(costs[review.folded(spelling)], 0)
        # letters and vowels that do not pair one to one give no hint
        self.assertEqual(pronounce.schwa_spellings("catalogue", "k ae t ax l ao g".split()), [None] * 7)

    def test_the_first_spellings_cost_nothing(self):
        costs = dict(pronounce.spellings("b ae ng k".split()))
        self.assertEqual(costs[review.folded("ব্যাংক")], 0)
        self.assertGreater(costs[review.folded("বেংক")], 0)
        # the long a of "chance" and "class" is as free as the short one; the counts choose
        for phonemes, spellings in [("ch ae n s", ["চান্স", "চ্যান্স"]), ("k l ae s", ["ক্লাস", "ক্ল্যাস"])]:
            costs = dict(pronounce.spellings(phonemes.split()))
            for spelling in spellings:
                self.assertEqual(costs[review.folded(spelling)], 0, spelling)
        self.assertGreater(dict(pronounce.spellings("k ae p".split()))[review.folded("কাপ")], 0)


class PronouncedLoans(unittest.TestCase):
    """The loan rows read from pronunciations, on a fixture lexicon."""
    LEXICON = [
        '("power" nil (((p aw) 1) ((er) 0)))',
        '("voice" nil (((v oy s) 1)))',
        '("doctor" nil (((d aa k) 1) ((t er) 0)))',
        '("john" nil (((jh aa n) 1)))',
        '("kill" nil (((k ih l) 1)))',
        '("bet" nil (((b eh t) 1)))',
        '("landing" nil (((l ae n) 1) ((d ih ng) 0)))',
        '("lending" nil (((l eh n) 1) ((d ih ng) 0)))',
        '("winter" nil (((w ih n) 1) ((t er) 0)))',
        '("sprayed" nil (((s p r ey d) 1)))',
        '("spray" nil (((s p r ey) 1)))',
        '("city" nil (((s ih) 1) ((t iy) 0)))',
    ]
    ENGLISH_WORDS = ["power", "voice", "doctor", "John", "kill", "bet", "landing", "lending", "winter", "sprayed", "spray",
                     "city"]

    def loans(self, taken=None, web=(), frequency=None):
        with tempfile.TemporaryDirectory() as scratch:
            lexicon = os.path.join(scratch, "cmudict.out")
            english = os.path.join(scratch, "words")
            with open(lexicon, "w", encoding="latin-1") as f:
                f.write("MNCL\n" + "\n".join(self.LEXICON) + "\n")
            with open(english, "w", encoding="utf-8") as f:
                f.write("\n".join(self.ENGLISH_WORDS) + "\n")
            frequency = {review.folded(word): count for word, count in (frequency or {}).items()}
            taken = {key: review.folded(value) for key, value in (taken or {}).items()}
            return review.pronounced_loans(taken, ARGUMENTS.tool, frequency,
                                           {review.folded(word) for word in web},
                                           # a Bangla word (the fist) and a loan that hunspell-bn knows
                                           {review.folded("কিল"), review.folded("সিটি")},
                                           lexicon, english)

    def test_a_loan_gets_the_spelling_real_text_holds(self):
        rows = self.loans(web=["পাওয়ার", "উইন্টার"])
        self.assertEqual(rows.get("power"), review.folded("পাওয়ার"))
        self.assertEqual(rows.get("winter"), review.folded("উইন্টার"))

    def test_of_several_held_spellings_the_commoner(self):
        rows = self.loans(frequency={"উইন্টার": 3, "ওয়িন্টার": 9})
        self.assertEqual(rows.get("winter"), review.folded("ওয়িন্টার"))

    def test_no_row_without_a_held_spelling(self):
        # ভয়েস is not in these word lists: nothing is spelt here first
        self.assertNotIn("voice", self.loans(web=["পাওয়ার"]))

    def test_keys_kept_from_generated_loans(self):
        rows = self.loans(taken={"winter": "উইনটর"}, frequency={"বেত": 50},
                          web=["পাওয়ার", "উইন্টার", "ডক্টর", "জন", "বেট", "ল্যান্ডিং", "কিল", "স্প্রেড"])
        for key, why in [
            ("winter", "the table's policy gives the key to a Bangla word"),
            ("doctor", "a hand loan (ডাক্তার) keeps its key"),
            ("john", "only a proper name in the English word list"),
            ("bet", "the rules' text of the key, বেত, is a word"),
            ("lending", "landing says its spelling ল্যান্ডিং with likelier phonemes"),
            ("kill", "its spelling is a Bangla word hunspell-bn knows"),
            ("sprayed", "an English past form"),
        ]:
            self.assertNotIn(key, rows, why)
        self.assertEqual(rows.get("power"), review.folded("পাওয়ার"))
        self.assertEqual(rows.get("landing"), review.folded("ল্যান্ডিং"))
        # the loans listed as hunspell-bn's own
        self.assertEqual(self.loans(web=["সিটি"]).get("city"), review.folded("সিটি"))


    def test_a_loan_takes_its_key_back_from_its_own_bangla_form(self):
        # the table's policy gave "power" to the loan's locative, a casual spelling of it
        rows = self.loans(taken={"power": "পাওয়ারে"}, web=["পাওয়ার"])
        self.assertEqual(rows.get("power"), review.folded("পাওয়ার"))


class GeneratedRows(unittest.TestCase):
    def test_loans_and_their_endings_reach_their_bangla_spelling(self):
        rows = table_rows()
        expected = {
            "bankey": "ব্যাংকে", "laptopgulo": "ল্যাপটপগুলো", "fridgeke": "ফ্রিজকে", "teacherder": "টিচারদের",
            "batteryta": "ব্যাটারিটা", "phoner": "ফোনের", "classer": "ক্লাসের", "photote": "ফটোতে",
            "partir": "পার্টির", "videor": "ভিডিওর", "londoner": "লন্ডনের", "rangpure": "রংপুরে",
            # loans of the home, school, travel, food, health and sport; a place and a feast
            "sofa": "সোফা", "canteen": "ক্যান্টিন", "platform": "প্ল্যাটফর্ম", "burger": "বার্গার",
            "vaccine": "ভ্যাকসিন", "umpire": "আম্পায়ার", "chittagong": "চট্টগ্রাম", "christmas": "ক্রিসমাস",
            "minute": "মিনিট", "minutey": "মিনিটে", "husband": "হাসব্যান্ড", "aunty": "আন্টি",
            # districts as English writes them today, with their case endings
            "barishal": "বরিশাল", "jashore": "যশোর", "coxsbazar": "কক্সবাজার", "noakhalir": "নোয়াখালীর",
            # not নাড়াইলে, a word only hunspell-bn holds that the key misspells
            "naraile": "নড়াইলে",
            # an English word that another loan's ending would spell stays that loan
            "officer": "অফিসার",
            # the English spelling is the English word, not its locative
            "mobile": "মোবাইল", "phone": "ফোন",
        }
        for key, value in expected.items():
            self.assertEqual(rows.get(key), review.folded(value), key)

    def test_loans_read_from_their_pronunciation(self):
        rows = table_rows()
        for key, value in [("ready", "রেডি"), ("power", "পাওয়ার"), ("water", "ওয়াটার"), ("voice", "ভয়েস"),
                           ("five", "ফাইভ"), ("winter", "উইন্টার"), ("server", "সার্ভার"), ("sleep", "স্লিপ")]:
            self.assertEqual(rows.get(key), review.folded(value), key)
        # a hand loan keeps its spelling (the pronunciation gives ডক্টর); a
        # casual Bangla spelling that is an English word stays the Bangla word's
        for key, value in [("doctor", "ডাক্তার"), ("phone", "ফোন"), ("chin", "চীন"), ("bone", "বন্য")]:
            self.assertEqual(rows.get(key), review.folded(value), key)
        # the English word is the loan, not the loan's locative that its
        # casual spelling also types; a commoner Bangla verb form keeps its key
        for key, value in [("vote", "ভোট"), ("home", "হোম"), ("shone", "শোনে")]:
            self.assertEqual(rows.get(key), review.folded(value), key)
        # loans whose spelling hunspell-bn holds; an English word that only
        # sounds like a Bangla word is not that word
        for key, value in [("city", "সিটি"), ("check", "চেক"), ("professor", "প্রফেসর"), ("type", "টাইপ"),
                           ("payment", "পেমেন্ট"), ("rocket", "রকেট"), ("cousin", "কাজিন"), ("chance", "চান্স")]:
            self.assertEqual(rows.get(key), review.folded(value), key)
        for key, value in [("cause", "কাজ"), ("upon", "আপন"), ("within", "ওইদিন")]:
            self.assertNotEqual(rows.get(key), review.folded(value), key)
        # a listed held loan that no longer reaches a row is a stale entry
        self.assertEqual([key for key in sorted(review.HELD_LOANS) if key not in rows], [])

    def test_countries_typed_the_english_way_take_only_free_keys(self):
        rows = table_rows()
        for key, value in [("argentina", "আর্জেন্টিনা"), ("srilanka", "শ্রীলঙ্কা"), ("spain", "স্পেন"),
                           ("thailand", "থাইল্যান্ড")]:
            self.assertEqual(rows.get(key), review.folded(value), key)
        # a casual spelling of a word of Bangla text keeps its key: চাঁদ, the
        # moon, not the country চাদ; ইন্ডিয়া, not ভারত
        for key, value in [("chad", "চাঁদ"), ("india", "ইন্ডিয়া")]:
            self.assertEqual(rows.get(key), review.folded(value), key)

    def test_a_loan_the_rules_spell_keeps_its_key_from_other_rows(self):
        rows = table_rows()
        # the rules spell these loans themselves; a casual spelling of another
        # word (ডুবাই, মীরপুর, স্যালাদ) must not take their keys
        for key, loan in [("dubai", "দুবাই"), ("mirpur", "মিরপুর"), ("salad", "সালাদ")]:
            self.assertIn(rows.get(key), (None, review.folded(loan)), key)

    def test_an_ending_never_takes_a_key_the_rules_spell_as_a_word(self):
        rows = table_rows()
        # the rules' text is a word: তুলে, বেদে; and English words an ending would spell
        for key, ending_form in [("toole", "টুলে"), ("bede", "বেডে"), ("banker", "ব্যাংকের"), ("boxer", "বক্সের")]:
            self.assertNotEqual(rows.get(key), review.folded(ending_form), key)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--table", required=True)
    ARGUMENTS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
