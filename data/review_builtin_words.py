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
  stays as it is; a listed loan's row or its ending's stands before a
  generated row marked as a dictionary word's);
- applies the corrections made by hand (FIXES, DROP, ENGLISH, and the loan
  words LOANS and PLACES), and gives the loan nouns their Bangla endings by
  rule (ending_forms: phoner for ফোনের, classey for ক্লাসে, khulnay for
  খুলনায়), other English words those the list counts or the web word list
  holds; a loan word yields its key only to a common word that is far
  commoner (LOAN_YIELDS), and an ending never takes a key the rules spell as
  a word or another loan's key (loan_endings);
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

import loan_pronunciations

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
    # Everyday words the list's texts count rarer than a homograph few mean
    # in speech: rice, not bark; the stomach, not "would get".
    "chal": "চাল", "pet": "পেট",
    # Misspelt values that earlier reviews kept (বিশাস, চেস্টা, ব্যাক্তি, পোষ্ট, দূর্লভ):
    # each the spelling hunspell-bn or the frequency list holds.
    "bishash": "বিশ্বাস", "biswaas": "বিশ্বাস", "bissaso": "বিশ্বাস", "bissas": "বিশ্বাস", "bissaas": "বিশ্বাস",
    "bisas": "বিশ্বাস", "chestaa": "চেষ্টা", "cestaa": "চেষ্টা", "posht": "পোস্ট", "poshte": "পোস্টে",
    "pesht": "পেস্ট", "durlobh": "দুর্লভ", "durlobho": "দুর্লভ", "durlov": "দুর্লভ", "bakti": "ব্যক্তি",
    "baktir": "ব্যক্তির", "baktike": "ব্যক্তিকে", "baktider": "ব্যক্তিদের", "baktigot": "ব্যক্তিগত",
    "byabhar": "ব্যবহার", "babhar": "ব্যবহার", "byabhare": "ব্যবহারে", "babhare": "ব্যবহারে",
    "byabharer": "ব্যবহারের", "babharer": "ব্যবহারের", "byabharkari": "ব্যবহারকারী", "babharkari": "ব্যবহারকারী",
    "batit": "ব্যতীত", "dhongsh": "ধ্বংস", "haashi": "হাসি", "drishtikon": "দৃষ্টিকোণ", "drishtikono": "দৃষ্টিকোণ",
    "dristikon": "দৃষ্টিকোণ", "birodhita": "বিরোধিতা", "birodhitaa": "বিরোধিতা", "muhurter": "মুহূর্তের",
    "muhurtero": "মুহূর্তের", "myajishtret": "ম্যাজিস্ট্রেট", "byarishtar": "ব্যারিস্টার", "pormaanu": "পরমাণু",
    "monojogi": "মনোযোগী", "abiskrit": "আবিষ্কৃত",
    # The one word of a single letter given a row: the rules read "o" as অ, no
    # word, while ও ("he", "and") is among the commonest words. The texts count
    # no word of one letter, and the generator gives a single letter no row.
    "o": "ও",
    # An everyday word's casual spelling that a rare or unrelated word took:
    # a final "o" where the word's last vowel is said (যেন, not জেনো "know!";
    # এবং, not এবঙ), "aa" for one AA of two (মারা, not মায়ারা), "aa" and the
    # particle (তারও, not the plant টারো).
    "jeno": "যেন", "ebongo": "এবং", "maara": "মারা", "taaro": "তারও",
}
# Rows kept although the rules give a counted word: the row is what a typist
# means (the office texts count the rarer sense more often).
KEEP = {"bag", "lok", "luko", "map", "ongko", "path", "thai"}
# Generated keys left out: an English word, another common word, a misspelt
# or unwanted value.
DROP = {"joun", "ling", "cat", "cato", "cyat", "has", "haso", "sota", "tome", "esh", "das", "daso",
        "sara", "shim", "kaai", "eksho", "di", "shami", "suto", "tali", "besh", "besho", "shuno", "tyag",
        "tyago", "bara", "hal",
        # The rules already spell an everyday word by ear, which the row gave to
        # a misspelling (সচীব, ওমুক, স্বচ্ছো) or to a word the typist rarely
        # means (বিদ্বেষ for bidesh, ধ্যান for dhan, বন্য for bonya).
        "bidesh", "dhan", "bonya", "chi", "masi", "swoccho", "tuccho", "guccho", "bhubon", "socib", "omabosya",
        "adhikarik", "hariken", "gala", "injiniyaring", "toru", "thu", "pati", "jori", "dor", "korio", "jomin",
        "bhin", "hul", "omuk",
        # A word with a candrabindu took the key of the everyday word the rules
        # spell without it (খাঁ for kha, not খা "eat"; হাঁসে for hase, not
        # হাসে "laughs"; চাঁচা, not চাচা "uncle"), or a rare word took a common
        # word's key with its particle (মাড়াও for marao, কিয় for kio).
        "kha", "khan", "khano", "hase", "hasote", "caca", "gao", "marao", "kio",
        # English loans an early review gave a key that spells an everyday word
        # by ear: "sale" is সালে, "in the year", far commoner than the loan সেল
        # (which "sell" and "sales" still reach); "ram" is the name রাম, which
        # real text shows and the loan র‍্যাম it never does.
        "sale", "ram"}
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
    "busy": "বিজি", "free": "ফ্রি", "call": "কল", "number": "নম্বর", "card": "কার্ড",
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
# Everyday loan words, by where they are said, in the Bangla spelling the web
# word list or the frequency list holds (none is spelt here first): the
# nouns of the home, the phone, school, the office, the shop, travel, food,
# health and sport that Bangla speakers write in Bangla script.
LOANS = {
    # The home
    "sofa": "সোফা", "tv": "টিভি", "remote": "রিমোট", "ac": "এসি", "heater": "হিটার", "oven": "ওভেন",
    "microwave": "মাইক্রোওয়েভ", "blender": "ব্লেন্ডার", "iron": "আয়রন", "tap": "ট্যাপ",
    "shower": "শাওয়ার", "toilet": "টয়লেট", "bathroom": "বাথরুম", "kitchen": "কিচেন", "drawing": "ড্রয়িং",
    "dining": "ডাইনিং", "lift": "লিফট", "flat": "ফ্ল্যাট", "building": "বিল্ডিং", "garage": "গ্যারেজ", "gate": "গেট",
    "mattress": "ম্যাট্রেস", "shampoo": "শ্যাম্পু", "toothpaste": "টুথপেস্ট", "brush": "ব্রাশ", "cooker": "কুকার",
    "bulb": "বাল্ব", "tube": "টিউব", "socket": "সকেট", "plug": "প্লাগ", "cable": "ক্যাবল", "meter": "মিটার",
    "bill": "বিল", "tank": "ট্যাংক", "pipe": "পাইপ", "motor": "মোটর", "generator": "জেনারেটর", "ips": "আইপিএস",
    "shelf": "শেলফ", "cabinet": "ক্যাবিনেট", "carpet": "কার্পেট", "tiles": "টাইলস", "paint": "পেইন্ট",
    "dustbin": "ডাস্টবিন", "lamp": "ল্যাম্প", "torch": "টর্চ", "freezer": "ফ্রিজার", "machine": "মেশিন",
    "filter": "ফিল্টার",
    # The phone and the internet
    "smartphone": "স্মার্টফোন", "iphone": "আইফোন", "screen": "স্ক্রিন", "touch": "টাচ", "headphone": "হেডফোন",
    "speaker": "স্পিকার", "microphone": "মাইক্রোফোন", "mic": "মাইক", "network": "নেটওয়ার্ক", "signal": "সিগন্যাল",
    "data": "ডাটা", "router": "রাউটার", "modem": "মডেম", "link": "লিংক", "page": "পেজ",
    "profile": "প্রোফাইল", "picture": "পিকচার", "pic": "পিক", "story": "স্টোরি", "reel": "রিল", "youtube": "ইউটিউব",
    "channel": "চ্যানেল", "subscribe": "সাবস্ক্রাইব", "follow": "ফলো", "block": "ব্লক", "inbox": "ইনবক্স",
    "sms": "এসএমএস", "missed": "মিসড", "ringtone": "রিংটোন", "imo": "ইমো", "messenger": "মেসেঞ্জার",
    "google": "গুগল", "gmail": "জিমেইল", "update": "আপডেট", "version": "ভার্সন", "hack": "হ্যাক",
    "hacker": "হ্যাকার", "virus": "ভাইরাস", "bkash": "বিকাশ", "nagad": "নগদ", "online": "অনলাইন",
    "offline": "অফলাইন", "live": "লাইভ", "emoji": "ইমোজি", "sticker": "স্টিকার", "screenshot": "স্ক্রিনশট",
    "mb": "এমবি", "gb": "জিবি", "pc": "পিসি", "keyboard": "কিবোর্ড", "mouse": "মাউস", "printer": "প্রিন্টার",
    "instagram": "ইনস্টাগ্রাম", "twitter": "টুইটার",
    # School and college
    "class": "ক্লাস", "school": "স্কুল", "teacher": "টিচার", "madam": "ম্যাডাম", "bench": "বেঞ্চ", "board": "বোর্ড",
    "chalk": "চক", "eraser": "ইরেজার", "rubber": "রাবার", "scale": "স্কেল", "book": "বুক",
    "notebook": "নোটবুক", "bag": "ব্যাগ", "uniform": "ইউনিফর্ম", "exam": "এক্সাম", "answer": "আনসার",
    "syllabus": "সিলেবাস", "routine": "রুটিন", "marks": "মার্কস", "mark": "মার্ক", "grade": "গ্রেড", "gpa": "জিপিএ",
    "ssc": "এসএসসি", "hsc": "এইচএসসি", "form": "ফর্ম", "fee": "ফি", "library": "লাইব্রেরি",
    "hostel": "হোস্টেল", "hall": "হল", "canteen": "ক্যান্টিন", "campus": "ক্যাম্পাস", "department": "ডিপার্টমেন্ট",
    "subject": "সাবজেক্ট", "science": "সায়েন্স", "physics": "ফিজিক্স", "chemistry": "কেমিস্ট্রি",
    "biology": "বায়োলজি", "english": "ইংলিশ", "presentation": "প্রেজেন্টেশন", "lab": "ল্যাব", "tutor": "টিউটর",
    "principal": "প্রিন্সিপাল", "semester": "সেমিস্টার", "degree": "ডিগ্রি", "honours": "অনার্স",
    "masters": "মাস্টার্স", "madrasa": "মাদ্রাসা",
    # The office and the bank
    "office": "অফিস", "boss": "বস", "job": "জব", "interview": "ইন্টারভিউ", "cv": "সিভি", "file": "ফাইল",
    "meeting": "মিটিং", "duty": "ডিউটি", "bonus": "বোনাস", "promotion": "প্রমোশন",
    "transfer": "ট্রান্সফার", "officer": "অফিসার", "staff": "স্টাফ", "clerk": "ক্লার্ক", "director": "ডিরেক্টর",
    "chairman": "চেয়ারম্যান", "engineer": "ইঞ্জিনিয়ার", "client": "ক্লায়েন্ট", "customer": "কাস্টমার",
    "cheque": "চেক", "loan": "লোন", "atm": "এটিএম", "signature": "সিগনেচার", "stamp": "স্ট্যাম্প", "letter": "লেটার",
    "notice": "নোটিশ", "print": "প্রিন্ট", "photocopy": "ফটোকপি", "scan": "স্ক্যান",
    "fax": "ফ্যাক্স", "desk": "ডেস্ক", "cabin": "কেবিন", "factory": "ফ্যাক্টরি", "garments": "গার্মেন্টস",
    "business": "বিজনেস", "partner": "পার্টনার", "agent": "এজেন্ট", "contact": "কন্টাক্ট",
    # The shop
    "shop": "শপ", "market": "মার্কেট", "super": "সুপার", "packet": "প্যাকেট", "size": "সাইজ", "color": "কালার",
    "colour": "কালার", "model": "মডেল", "brand": "ব্র্যান্ড", "quality": "কোয়ালিটি", "cash": "ক্যাশ",
    "memo": "মেমো", "counter": "কাউন্টার", "stock": "স্টক", "dozen": "ডজন", "kg": "কেজি",
    "kilo": "কিলো", "gram": "গ্রাম", "litre": "লিটার", "liter": "লিটার", "sandal": "স্যান্ডেল", "tshirt": "টিশার্ট",
    "jeans": "জিন্স", "saree": "শাড়ি", "panjabi": "পাঞ্জাবি", "cosmetics": "কসমেটিকস", "perfume": "পারফিউম",
    "showroom": "শোরুম", "supershop": "সুপারশপ", "parcel": "পার্সেল", "courier": "কুরিয়ার", "coupon": "কুপন",
    "voucher": "ভাউচার", "lipstick": "লিপস্টিক", "powder": "পাউডার", "belt": "বেল্ট", "wallet": "ওয়ালেট",
    "purse": "পার্স", "sunglass": "সানগ্লাস", "locket": "লকেট", "chain": "চেইন", "gold": "গোল্ড", "cap": "ক্যাপ",
    "coat": "কোট", "suit": "স্যুট", "blazer": "ব্লেজার", "hoodie": "হুডি", "skirt": "স্কার্ট", "frock": "ফ্রক",
    "boots": "বুট", "slipper": "স্লিপার",
    # Travel
    "bus": "বাস", "train": "ট্রেন", "launch": "লঞ্চ", "ticket": "টিকিট", "stand": "স্ট্যান্ড", "station": "স্টেশন",
    "platform": "প্ল্যাটফর্ম", "seat": "সিট", "driver": "ড্রাইভার", "rickshaw": "রিকশা", "cng": "সিএনজি",
    "auto": "অটো", "uber": "উবার", "pathao": "পাঠাও", "bike": "বাইক", "cycle": "সাইকেল", "motorcycle": "মোটরসাইকেল",
    "car": "কার", "jeep": "জিপ", "truck": "ট্রাক", "van": "ভ্যান", "ship": "শিপ", "boat": "বোট", "road": "রোড",
    "highway": "হাইওয়ে", "bridge": "ব্রিজ", "flyover": "ফ্লাইওভার", "metro": "মেট্রো", "rail": "রেল",
    "journey": "জার্নি", "trip": "ট্রিপ", "tour": "ট্যুর", "hotel": "হোটেল", "resort": "রিসোর্ট", "booking": "বুকিং",
    "luggage": "লাগেজ", "map": "ম্যাপ", "location": "লোকেশন", "tourist": "ট্যুরিস্ট",
    "border": "বর্ডার", "immigration": "ইমিগ্রেশন",
    # Food
    "biscuit": "বিস্কুট", "bread": "ব্রেড", "butter": "বাটার", "cheese": "চিজ", "burger": "বার্গার",
    "pizza": "পিজ্জা", "sandwich": "স্যান্ডউইচ", "noodles": "নুডলস", "pasta": "পাস্তা", "soup": "স্যুপ",
    "salad": "সালাদ", "chicken": "চিকেন", "fry": "ফ্রাই", "french": "ফ্রেঞ্চ", "chips": "চিপস", "juice": "জুস",
    "drinks": "ড্রিংকস", "coke": "কোক", "icecream": "আইসক্রিম", "sauce": "সস", "jelly": "জেলি", "pudding": "পুডিং",
    "snacks": "স্ন্যাক্স", "fast": "ফাস্ট", "food": "ফুড", "grill": "গ্রিল", "kabab": "কাবাব",
    "biryani": "বিরিয়ানি", "menu": "মেনু", "tips": "টিপস", "cafe": "ক্যাফে", "dessert": "ডেজার্ট",
    "momo": "মোমো", "cookies": "কুকিজ", "roll": "রোল", "toast": "টোস্ট", "soda": "সোডা", "candy": "ক্যান্ডি",
    "lollipop": "ললিপপ",
    # Health
    "doctor": "ডাক্তার", "hospital": "হাসপাতাল", "clinic": "ক্লিনিক", "nurse": "নার্স", "medicine": "মেডিসিন",
    "tablet": "ট্যাবলেট", "capsule": "ক্যাপসুল", "syrup": "সিরাপ", "saline": "স্যালাইন", "vaccine": "ভ্যাকসিন",
    "corona": "করোনা", "mask": "মাস্ক", "cancer": "ক্যান্সার", "diabetes": "ডায়াবেটিস", "heart": "হার্ট",
    "stroke": "স্ট্রোক", "kidney": "কিডনি", "liver": "লিভার", "gastric": "গ্যাস্ট্রিক",
    "xray": "এক্সরে", "emergency": "ইমার্জেন্সি", "icu": "আইসিইউ", "ward": "ওয়ার্ড", "serial": "সিরিয়াল",
    "prescription": "প্রেসক্রিপশন", "pharmacy": "ফার্মেসি", "dentist": "ডেন্টিস্ট", "checkup": "চেকআপ",
    "pain": "পেইন", "gym": "জিম", "diet": "ডায়েট", "weight": "ওয়েট", "vitamin": "ভিটামিন",
    "calcium": "ক্যালসিয়াম", "dengue": "ডেঙ্গু", "paracetamol": "প্যারাসিটামল", "oxygen": "অক্সিজেন",
    # Sport
    "cricket": "ক্রিকেট", "football": "ফুটবল", "bat": "ব্যাট", "ball": "বল", "run": "রান", "over": "ওভার",
    "wicket": "উইকেট", "out": "আউট", "century": "সেঞ্চুরি", "fifty": "ফিফটি", "toss": "টস", "umpire": "আম্পায়ার",
    "field": "ফিল্ড", "fielding": "ফিল্ডিং", "series": "সিরিজ", "cup": "কাপ", "trophy": "ট্রফি",
    "tournament": "টুর্নামেন্ট", "league": "লিগ", "club": "ক্লাব", "coach": "কোচ", "goalkeeper": "গোলকিপার",
    "penalty": "পেনাল্টি", "referee": "রেফারি", "jersey": "জার্সি", "fan": "ফ্যান", "stadium": "স্টেডিয়াম",
    "ground": "গ্রাউন্ড", "badminton": "ব্যাডমিন্টন", "tennis": "টেনিস", "hockey": "হকি", "kabaddi": "কাবাডি",
    "champion": "চ্যাম্পিয়ন", "semifinal": "সেমিফাইনাল", "practice": "প্র্যাকটিস", "batsman": "ব্যাটসম্যান",
    # Time and family
    "minute": "মিনিট", "second": "সেকেন্ড", "today": "টুডে", "aunty": "আন্টি", "husband": "হাসব্যান্ড",
    "marriage": "ম্যারেজ",
}
# Religious words and the names of places typed the English way, where the
# English spelling is no other word; they take the case endings only.
PLACES = {
    "eid": "ঈদ", "iftar": "ইফতার", "sehri": "সেহরি", "ramadan": "রমজান", "ramzan": "রমজান", "mubarak": "মোবারক",
    "namaz": "নামাজ",
    "quran": "কোরআন", "hajj": "হজ", "umrah": "ওমরাহ", "zakat": "যাকাত", "christmas": "ক্রিসমাস",
    "bangladesh": "বাংলাদেশ", "america": "আমেরিকা", "england": "ইংল্যান্ড", "london": "লন্ডন", "dubai": "দুবাই",
    "saudi": "সৌদি", "japan": "জাপান", "pakistan": "পাকিস্তান", "nepal": "নেপাল", "malaysia": "মালয়েশিয়া",
    "singapore": "সিঙ্গাপুর", "canada": "কানাডা", "australia": "অস্ট্রেলিয়া", "italy": "ইতালি", "france": "ফ্রান্স",
    "germany": "জার্মানি", "dhaka": "ঢাকা", "chittagong": "চট্টগ্রাম", "chattogram": "চট্টগ্রাম", "sylhet": "সিলেট",
    "khulna": "খুলনা", "rajshahi": "রাজশাহী", "barisal": "বরিশাল", "rangpur": "রংপুর", "mymensingh": "ময়মনসিংহ",
    "comilla": "কুমিল্লা", "cumilla": "কুমিল্লা", "gazipur": "গাজীপুর", "narayanganj": "নারায়ণগঞ্জ",
    "bogra": "বগুড়া", "jessore": "যশোর", "delhi": "দিল্লি", "mumbai": "মুম্বাই", "mecca": "মক্কা",
    "makkah": "মক্কা", "madina": "মদিনা", "medina": "মদিনা", "qatar": "কাতার", "kuwait": "কুয়েত", "oman": "ওমান",
    "europe": "ইউরোপ", "asia": "এশিয়া", "africa": "আফ্রিকা", "korea": "কোরিয়া", "russia": "রাশিয়া",
    "turkey": "তুরস্ক", "iran": "ইরান", "iraq": "ইরাক", "palestine": "ফিলিস্তিন", "dhanmondi": "ধানমন্ডি",
    "gulshan": "গুলশান", "mirpur": "মিরপুর", "uttara": "উত্তরা",
}
# English words that a loan's ending would spell (bank + er): typed, they
# mean the English word (ব্যাংকার), not the ending.
ENGLISH_SPELT = {"banker", "boxer", "poster", "lover", "gamer", "marker", "caller", "tester", "trainer", "lighter",
                 "shopper", "tanker", "youtuber", "saucer", "tosser", "biker", "boarder", "booker", "pager",
                 "piper", "planer", "trucker", "liner", "timer", "toner", "baller", "shipper", "scaler"}
# English words whose loan spelling, read from their pronunciation, hunspell-bn
# holds as the loan itself (city সিটি, check চেক, professor প্রফেসর), chosen
# by hand from the words that spelling is kept from below: most such words
# are Bangla words that only sound like an English one (cause কাজ, upon আপন).
HELD_LOANS = {
    "appeal", "audit", "auditor", "badge", "bakery", "bandage", "barrister", "beat", "bell", "body", "boiler",
    "boot", "boycott", "bracket", "bug", "carbon", "check", "church", "cigarette", "circus", "city", "clock",
    "cocaine", "coffin", "comma", "commission", "commissioner", "committee", "compose", "concert", "cough",
    "curry", "cutter", "depot", "drain", "drill", "eagle", "earth", "estate", "express", "feet", "fine", "foot",
    "gauze", "gene", "gin", "gown", "guard", "guinea", "head", "hobby", "house", "hub", "jetty", "jury",
    "kangaroo", "lace", "lawn", "llama", "local", "locker", "lottery", "major", "mess", "mike", "minor",
    "mission", "nerve", "oil", "operator", "ounce", "packing", "pension", "peon", "permit", "pitch", "plus",
    "postcard", "pound", "press", "prize", "professor", "pump", "quarter", "railing", "ration", "registry",
    "roast", "role", "rugby", "rule", "scene", "scholarship", "screw", "session", "shawl", "shell", "show",
    "slice", "slow", "summon", "surgeon", "taste", "tax", "tick", "tie", "tight", "toll", "tonic", "town",
    "tray", "treasury", "tub", "type", "typewriter", "volunteer", "zoom", "sick",
}
# The listed English words that are no nouns: they take no Bangla ending by rule.
NOT_NOUNS = {
    "click", "load", "default", "install", "please", "plz", "sorry", "thanks", "thank", "good", "busy", "free",
    "miss", "hello", "bye", "ok", "okay", "welcome", "happy", "cute", "nice", "best", "super", "late", "sure",
    "smart", "online", "offline", "live", "missed", "follow", "subscribe", "hack", "download", "upload",
    "today",
}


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
# Rows quoted in the table's description: they stay whatever the rules make of their keys.
QUOTED = {"abdar", "abdomen", "abhishek", "abong", "academy", "account", "advanced", "cakri-bakri", "can't",
          "check-post", "checkpost", "close-up", "e-mail", "email", "fa^ktal", "fa^ktale", "ha^tenni", "haora",
          "howra", "howrah", "hi-fi", "kolkata", "lotion", "omrah", "palki-behara", "pha^ktal", "pha^ktale",
          "rack", "racket", "ragging", "ram", "ramdisk", "sa:", "saad", "samna-samni", "semi-final", "settings",
          "tukra-takra", "won't", "zokhontokhoni", "ekrokomi", "option", "options", "palta"}
# The keys decided by hand: no loan ending and no loan read from its
# pronunciation takes them.
HAND_KEYS = set(ENGLISH) | set(LOANS) | set(PLACES) | set(FIXES) | QUOTED | DROP | KEEP | ENGLISH_SPELT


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

    def usable(value):
        # The table's repertoire: no joiner, hyphen, nukta or RHA, no final virama.
        return 2 <= len(value) <= 30 and not re.search("[\u200c\u200d\\-' \u09dd\u09bc]", value) \
            and not value.endswith("\u09cd")

    web = set(run(tool, ["--web", web_list]).split())

    def yields(key, value):
        said = rules.get(key)
        return said is not None and said != value and frequency.get(said, 0) >= LOAN_YIELDS \
            and frequency.get(said, 0) >= LOAN_FACTOR * max(frequency.get(value, 0), 1)

    loans = {key: value for key, value in {**ENGLISH, **LOANS, **PLACES}.items() if not yields(key, value)}
    # A loan the rules already spell needs no row (job: জব), but its endings may.
    english = {key: value for key, value in loans.items() if rules.get(key) != value}
    out, at = [], {}
    for key, value in rows:
        said = rules.get(key)
        if key in DROP:
            continue
        if key in FIXES:
            value = FIXES[key]
        elif key in english:
            value = english[key]
        elif key in loans:
            continue  # the rules spell the loan itself
        elif key not in KEEP and key not in QUOTED and (key, value) in left_to_rules:
            continue  # the policy leaves the key to the rules' word (a word not far rarer)
        elif key not in KEEP and said and said != value and frequency.get(said, 0) > max(frequency.get(value, 0), 1):
            continue
        at.setdefault(key, len(out))
        out.append([key, value])
    extra = list(english.items()) + list(FIXES.items())
    bangla_words = hunspell_words(hunspell_list)  # read once, for both loan steps
    extra += loan_endings(loans, tool, frequency, web, bangla_words)
    first_generated = {}  # the generated value of each key, were it not reviewed
    chosen = set(loans) | set(FIXES)  # decided by hand: generated rows never replace them

    def add(key, value):
        # The block after "status" is followed by "steam": no key may come between.
        # A value corrected by hand is used as it stands ("o": ও, one letter).
        if key in DROP or not (usable(value) or key in FIXES) or "status" < key < "steam":
            return
        first_generated.setdefault(key, value)
        if key in at:
            return  # a reviewed row stays; generated rows fill only the keys the table lacks
        at[key] = len(out)
        out.append([key, value])

    # A generated row for any word of the dictionary ("dictionary" in its
    # third column) yields to a listed loan's row or its ending's (naraile:
    # the district's নড়াইলে, not নাড়াইলে, which only hunspell-bn holds).
    loan_keys = {row[0] for row in extra}
    generated = [row[:2] for row in generated
                 if row[0] not in chosen and not (row[2:] == ["dictionary"] and row[0] in loan_keys)]
    for key, value in generated + extra:
        add(key, value)
    # Last, the loans read from their pronunciation, which take no key the
    # rows above hold. They get no endings: with no review, the forms real
    # text holds are as often a Bangla word's (mummir মামির, doney ডানে).
    pronounced = pronounced_loans({key: out[row][1] for key, row in at.items()}, tool, frequency, web,
                                  bangla_words, arguments.cmu, arguments.english)
    for key, value in sorted(pronounced.items()):
        if key in at:
            out[at[key]][1] = value  # the loan's own form held the English word
        else:
            add(key, value)
    # Then a country's English name (argentina: আর্জেন্টিনা), on a key no row
    # holds and whose rules' text is no word: "chad" stays চাঁদ, a casual
    # spelling of the moon, not the country চাদ.
    known = known_words(frequency, web, bangla_words)
    for key, value in sorted(countries.items()):
        if key not in at and rules.get(key) != value and rules.get(key) not in known:
            add(key, value)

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
