#!/usr/bin/env python3
"""Loan words typed the English way: the Bangla endings the review script
makes for them, that their spellings are real ones, and the rows they get in
the generated built-in word table.

    loan_word_rows_test.py --tool TOOL --table TABLE
"""
import argparse
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))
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
        ]
        for latin, bangla, case_only, expected in cases:
            with self.subTest(latin=latin):
                forms = dict(review.ending_forms(latin, review.folded(bangla), case_only))
                for key, value in expected.items():
                    self.assertEqual(forms.get(key), review.folded(value), key)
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
            # an English word that another loan's ending would spell stays that loan
            "officer": "অফিসার",
            # the English spelling is the English word, not its locative
            "mobile": "মোবাইল", "phone": "ফোন",
        }
        for key, value in expected.items():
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
