#!/usr/bin/env python3
"""The passes of the built-in word table's review that merge the generated
rows with the reviewed rows and the decisions by hand
(data/review_builtin_words.py), each over a few rows, and the files the
decisions by hand are read from."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))
import review_builtin_words as review  # noqa: E402

# Decisions by hand of the fixture, not the table's.
HAND = review.Hand(drops={"dropped"}, fixes={"fixed": "ফিক্স", "o": "ও"}, keeps={"kept"})


class HandFiles(unittest.TestCase):
    def files(self, text):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        with open(os.path.join(scratch.name, "rows.tsv"), "w", encoding="utf-8") as f:
            f.write(text)
        saved, review.HAND = review.HAND, scratch.name
        self.addCleanup(setattr, review, "HAND", saved)

    def test_rows_skip_comments_and_a_later_row_gives_a_key_its_value(self):
        self.files("# a key TAB its word\nphone\tফোন\n\n# the home\nfan\tফ্যান\nphone\tফোনে\n")
        self.assertEqual(list(review.hand_table("rows.tsv").items()), [("phone", "ফোনে"), ("fan", "ফ্যান")])

    def test_a_line_of_the_wrong_shape_names_its_file_and_line(self):
        for text in ["phone\tফোন\nfan\n", "phone\tফোন\nfan\t\n", "phone\tফোন\tfon\n"]:
            with self.subTest(text=text):
                self.files(text)
                with self.assertRaises(SystemExit) as stopped:
                    review.hand_table("rows.tsv")
                self.assertIn("rows.tsv:", str(stopped.exception))

    def test_keys_one_a_line(self):
        self.files("# keys\nkha\nhase\n")
        self.assertEqual(review.hand_keys("rows.tsv"), {"kha", "hase"})


class ListedLoans(unittest.TestCase):
    def test_a_loan_yields_its_key_only_to_a_common_word_far_commoner(self):
        loans = {"jug": "জাগ", "math": "ম্যাথ", "phone": "ফোন", "job": "জব"}
        rules = {"jug": "যুগ", "math": "মাঠ", "phone": "ফহোনে", "job": "জব"}
        frequency = {"যুগ": 5000, "জাগ": 10, "মাঠ": 90, "ম্যাথ": 1}
        # যুগ is common and far commoner; মাঠ is not common enough
        self.assertEqual(review.listed_loans(loans, rules, frequency),
                         {"math": "ম্যাথ", "phone": "ফোন", "job": "জব"})


class ReviewedRows(unittest.TestCase):
    def test_which_reviewed_rows_stay_and_with_which_value(self):
        loans = {"phone": "ফোন", "job": "জব"}
        rules = {"phone": "ফহোনে", "job": "জব", "kata": "কাটা", "kono": "কোন", "kept": "কেপ্ট", "ami": "আমি"}
        frequency = {"কোন": 900, "কোনো": 100, "কেপ্ট": 900}
        left_to_rules = {("kata", "কাঁটা")}
        rows = [
            ["dropped", "ড্রপ"],   # dropped by hand
            ["fixed", "ফিক্স্ড"],  # fixed by hand
            ["phone", "ফোনে"],     # a loan the rules do not spell takes the loan
            ["job", "জবো"],        # a loan the rules spell needs no row
            ["kata", "কাঁটা"],     # the policy leaves the key to the rules' word
            ["kono", "কোনো"],      # the rules give a commoner counted word
            ["kept", "কেপ্টো"],    # kept by hand although the rules' word is commoner
            ["ami", "আমি"],        # a row no pass decides otherwise stays
        ]
        self.assertEqual(review.reviewed_rows(rows, rules, frequency, left_to_rules, loans, HAND),
                         [["fixed", "ফিক্স"], ["phone", "ফোন"], ["kept", "কেপ্টো"], ["ami", "আমি"]])


class MergedRows(unittest.TestCase):
    def test_a_key_keeps_its_first_row_and_some_keys_take_none(self):
        table = review.Table([["ami", "আমি"], ["ami", "আমিও"]], HAND)
        for key, value in [("ami", "আমার"),         # a reviewed row stays
                           ("dropped", "ড্রপ"),      # a dropped key takes no row
                           ("kha", "খ"),            # one letter is no row's value
                           ("khai", "খা\u200cই"),   # nor a joiner
                           ("statuses", "স্ট্যাটাস"),  # no key between "status" and its block
                           ("o", "ও"),              # but a fixed value stands as it is
                           ("bhalo", "ভালো")]:
            table.add(key, value)
        self.assertEqual(table.rows, [["ami", "আমি"], ["ami", "আমিও"], ["o", "ও"], ["bhalo", "ভালো"]])
        # what each key would have without the reviewed rows, for --reduce
        self.assertEqual(table.first_generated, {"ami": "আমার", "o": "ও", "bhalo": "ভালো"})

    def test_generated_rows_and_rows_by_hand(self):
        table = review.Table([], HAND)
        generated = [["phoner", "ফোনের"],                   # beats the loan's ending below
                     ["naraile", review.folded("নাড়াইলে"), "dictionary"],  # yields to the district's ending
                     ["phone", "ফোনে"],                     # a loan's key takes no generated row
                     ["bhalo", "ভালো"]]
        by_hand = [("phone", "ফোন"), ("phoner", "ফোনার"), ("naraile", review.folded("নড়াইলে"))]
        review.add_generated_rows(table, generated, by_hand, chosen={"phone"})
        self.assertEqual(table.values(), {"phoner": "ফোনের", "bhalo": "ভালো", "phone": "ফোন",
                                          "naraile": review.folded("নড়াইলে")})

    def test_a_pronounced_loan_takes_a_free_key_or_its_own_forms(self):
        table = review.Table([["vote", "ভোটে"]], HAND)
        review.add_pronounced_loans(table, {"vote": "ভোট", "power": review.folded("পাওয়ার")})
        self.assertEqual(table.values(), {"vote": "ভোট", "power": review.folded("পাওয়ার")})

    def test_countries_take_only_free_keys_whose_rules_text_is_no_word(self):
        table = review.Table([["india", review.folded("ইন্ডিয়া")]], HAND)
        countries = {"india": "ভারত", "chad": "চাদ", "spain": "স্পেন", "peru": "পেরু"}
        rules = {"india": review.folded("ইন্দিয়া"), "chad": "চাঁদ", "spain": "স্পাইন", "peru": "পেরু"}
        review.add_countries(table, countries, rules, known={"চাঁদ"})
        self.assertEqual(table.values(), {"india": review.folded("ইন্ডিয়া"), "spain": "স্পেন"})


class Order(unittest.TestCase):
    ROWS = [["b", "খ"], ["status", "স্ট্যাটাস"]] + [[key, "ক"] for key in review.BLOCK] + \
           [["steam", "স্টিম"], ["a", "ক"], ["b", "খখ"]]

    def test_key_order_keeps_the_block_after_status_and_a_repeated_keys_order(self):
        self.assertEqual(review.in_key_order([list(row) for row in self.ROWS]),
                         [["a", "ক"], ["b", "খ"], ["b", "খখ"], ["status", "স্ট্যাটাস"]]
                         + [[key, "ক"] for key in review.BLOCK] + [["steam", "স্টিম"]])

    def test_reduced_keeps_the_rows_the_generated_ones_do_not_give(self):
        rows = review.in_key_order([list(row) for row in self.ROWS])
        generated = {"a": "ক", "b": "খ", "steam": "স্টিম"}
        self.assertEqual(review.reduced(rows, generated),
                         [["b", "খ"], ["b", "খখ"], ["status", "স্ট্যাটাস"]] + [[key, "ক"] for key in review.BLOCK])


if __name__ == "__main__":
    unittest.main()
