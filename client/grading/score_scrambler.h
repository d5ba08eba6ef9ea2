// The score record scrambler: the candidate's score text is stored and sent as capital letters,
// keyed by the exam code, and turned back for the proctor's views.
#pragma once

#include <string>
#include <string_view>

// Two capital letters per byte ("A".."J" then "A".."Z"), each byte first shifted by the key: the
// last four characters of `key` in reverse order, or four zeros for a key of 3 characters or less.
std::string EncodeText(std::string_view plain, std::string_view key);

// Undoes EncodeText with the same key; a trailing single letter is ignored. Never fails: any
// text decodes to some bytes.
std::string DecodeText(std::string_view encoded, std::string_view key);

// A candidate's score record, keyed by his exam code in the bytes the exam server receives it in
// (the system's code page, GBK): the server decodes with the code as it came.
std::string EncodeScore(std::string_view scoreString, std::string_view examCode);

// True for a score string: "ModuleID-score" items joined by "|" ("0-80|2-95"; a score may be
// negative).
bool IsScoreString(std::string_view text);

// The score string of a stored record. Records stored while the key was the code's UTF-8 bytes
// still read: when the GBK key gives no score string and the UTF-8 key does, that one counts.
// Otherwise what the GBK key gives.
std::string DecodeScore(std::string_view stored, std::string_view examCode);

// A stored record as the exam server is to receive it: one stored under the UTF-8 key is
// scrambled again under the GBK key; any other is sent as stored.
std::string ScoreForServer(std::string_view stored, std::string_view examCode);
