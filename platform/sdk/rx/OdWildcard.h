#pragma once

class OdString;

// Matches a name against the wildcard patterns names are given with in this field:
//   *  any run of characters      ?  any one character
//   #  one digit                  @  one letter
//   .  one character that is neither letter nor digit
//   [abc] [a-z]  one of those     [~abc]  one character that is none of those
//   `x  the character x itself    ~pat (at the start)  everything pat does not match
//   a,b  either pattern
// Letters are compared without regard to case.
bool odutWcMatchNoCase(const OdString& string, const OdString& pattern);
