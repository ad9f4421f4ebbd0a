// Transition styles and effect sets. A style is a number 0..150 (0: no transition); an effect
// set holds style numbers 0..151 and comes from a comma list in which every number is followed
// by a comma. Only members 1..150 are ever drawn.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

using TShowStyle = uint8_t;
using TEffectSet = std::bitset<152>;

// The built-in list of styles used when the settings file names none (105 styles).
extern const char* const DefaultEffectList;

// Parses a comma list: each item before a comma that converts to an integer in 0..151 joins the
// set; other items are skipped; text after the last comma is ignored.
TEffectSet ParseEffectSet(const std::string& text);

// The members of a set in ascending order.
std::vector<int> EffectSetMembers(const TEffectSet& set);

}  // namespace vantor
