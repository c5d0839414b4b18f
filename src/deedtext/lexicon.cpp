#include "deedtext/lexicon.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace quorvel::deedtext {

namespace {

struct KeyRow {
  const char* word;
  Key key;
};

// Keywords. Spelling slips that are common in recorded deeds are listed with
// the word they stand for.
const KeyRow kKeys[] = {
    {"thence", Key::Thence},
    {"thenc", Key::Thence},
    {"thense", Key::Thence},
    {"thance", Key::Thence},
    {"thenee", Key::Thence},
    {"then", Key::Thence},
    {"th", Key::Thence},
    {"thn", Key::Thence},
    {"thece", Key::Thence},
    {"run", Key::Running},
    {"running", Key::Running},
    {"proceed", Key::Running},
    {"proceeding", Key::Running},
    {"runs", Key::Running},
    {"beginning", Key::Beginning},
    {"begin", Key::Beginning},
    {"beginnning", Key::Beginning},
    {"begining", Key::Beginning},
    {"bginning", Key::Beginning},
    {"bgn", Key::Beginning},
    {"beg", Key::Beginning},
    {"commencing", Key::Commencing},
    {"commence", Key::Commencing},
    {"commencement", Key::Commencing},
    {"starting", Key::Commencing},
    {"com", Key::Commencing},
    {"comm", Key::Commencing},
    {"point", Key::Point},
    {"pt", Key::Pt},
    {"place", Key::Place},
    {"of", Key::Of},
    {"on", Key::On},
    {"true", Key::True},
    {"actual", Key::Actual},
    {"pob", Key::Pob},
    {"tpob", Key::Tpob},
    {"curve", Key::Curve},
    {"curves", Key::Curve},
    {"curving", Key::Curve},
    {"curved", Key::Curve},
    {"curvature", Key::Curvature},
    {"arc", Key::Arc},
    {"length", Key::Length},
    {"len", Key::Length},
    {"distance", Key::Distance},
    {"radius", Key::Radius},
    {"radii", Key::Radius},
    {"rad", Key::Radius},
    {"center", Key::Center},
    {"centre", Key::Center},
    {"chord", Key::Chord},
    {"chd", Key::Chord},
    {"chords", Key::Chord},
    {"cb", Key::ChordLabel},
    {"lc", Key::ChordLabel},
    {"long", Key::Long},
    {"central", Key::Central},
    {"angle", Key::Angle},
    {"delta", Key::Delta},
    {"through", Key::Through},
    {"thru", Key::Through},
    {"tangent", Key::Tangent},
    {"tangential", Key::Tangent},
    {"tangentially", Key::Tangent},
    {"tangency", Key::Tangency},
    {"nontangent", Key::NonTangent},
    {"nontangential", Key::NonTangent},
    {"non", Key::Non},
    {"not", Key::Not},
    {"left", Key::Left},
    {"right", Key::Right},
    {"lt", Key::Left},
    {"rt", Key::Right},
    {"concave", Key::Concave},
    {"concaved", Key::Concave},
    {"concavity", Key::Concave},
    {"radial", Key::Radial},
    {"radially", Key::Radial},
    {"bears", Key::Bears},
    {"bear", Key::Bears},
    {"bore", Key::Bears},
    {"bearing", Key::Bearing},
    {"brg", Key::Bearing},
    {"bearings", Key::Bearings},
    {"from", Key::From},
    {"fr", Key::From},
    {"which", Key::Which},
    {"whence", Key::Whence},
    {"witness", Key::Witness},
    {"witnessed", Key::Witnessed},
    {"by", Key::By},
    {"at", Key::At},
    {"following", Key::Following},
    {"courses", Key::Courses},
    {"calls", Key::Courses},
    {"total", Key::Total},
    {"aggregate", Key::Total},
    {"in", Key::In},
    {"all", Key::All},
    {"more", Key::More},
    {"or", Key::Or},
    {"less", Key::Less},
    {"approximately", Key::About},
    {"approx", Key::About},
    {"about", Key::About},
    {"circa", Key::About},
    {"roughly", Key::About},
    {"variation", Key::Variation},
    {"declination", Key::Variation},
    {"basis", Key::Basis},
    {"magnetic", Key::Magnetic},
    {"magnetically", Key::Magnetic},
    {"same", Key::Same},
    {"said", Key::Said},
    {"sd", Key::Said},
    {"number", Key::Number},
    {"due", Key::Due},
    {"to", Key::To},
    {"the", Key::The},
    {"a", Key::A},
    {"an", Key::An},
    {"and", Key::And},
    {"with", Key::With},
    {"along", Key::Along},
    {"alg", Key::Along},
    {"station", Key::Station},
    {"sta", Key::Station},
    {"stations", Key::Station},
    {"azimuth", Key::Azimuth},
    {"azimuths", Key::Azimuth},
    {"az", Key::Azimuth},
    {"azi", Key::Azimuth},
    {"deflect", Key::Deflect},
    {"deflecting", Key::Deflect},
    {"deflection", Key::Deflect},
    {"deflected", Key::Deflect},
    {"deflects", Key::Deflect},
    {"turn", Key::Deflect},
    {"turning", Key::Deflect},
    {"turned", Key::Deflect},
    {"interior", Key::Interior},
    {"reverse", Key::Reverse},
    {"compound", Key::Compound},
    {"end", Key::End},
    {"start", Key::Start},
    {"pc", Key::Pc},
    {"prc", Key::Prc},
    {"pcc", Key::Prc},
    {"containing", Key::Containing},
    {"contains", Key::Containing},
    {"contg", Key::Containing},
    {"area", Key::Containing},
    {"acres", Key::Acres},
    {"acre", Key::Acres},
    {"ac", Key::Acres},
    {"hectares", Key::Acres},
    {"hectare", Key::Acres},
    {"ha", Key::Acres},
    {"square", Key::Square},
    {"sq", Key::Square},
    {"measured", Key::Measured},
    {"clockwise", Key::Clockwise},
    {"counterclockwise", Key::Counterclockwise},
    {"anticlockwise", Key::Counterclockwise},
    {"inches", Key::Inches},
    {"inch", Key::Inches},
    {"in", Key::Inches},
    {"off", Key::Off},
    {"distant", Key::Distant},
    {"also", Key::Also},
    {"is", Key::Is},
    {"being", Key::Being},
    {"coordinates", Key::Coordinates},
    {"coordinate", Key::Coordinates},
    {"follows", Key::Follows},
};

struct DirRow {
  const char* word;
  DirForm form;
  char dir, dir2;
  float azimuth, pairAngle;
};

const DirRow kDirections[] = {
    {"n", DirForm::Letter, 'N', 0, 0, 0},
    {"s", DirForm::Letter, 'S', 0, 180, 0},
    {"e", DirForm::Letter, 'E', 0, 90, 0},
    {"w", DirForm::Letter, 'W', 0, 270, 0},
    {"north", DirForm::Word, 'N', 0, 0, 0},
    {"south", DirForm::Word, 'S', 0, 180, 0},
    {"east", DirForm::Word, 'E', 0, 90, 0},
    {"west", DirForm::Word, 'W', 0, 270, 0},
    {"northeast", DirForm::Pair, 'N', 'E', 45, 45},
    {"northwest", DirForm::Pair, 'N', 'W', 315, 45},
    {"southeast", DirForm::Pair, 'S', 'E', 135, 45},
    {"southwest", DirForm::Pair, 'S', 'W', 225, 45},
    {"ne", DirForm::Pair, 'N', 'E', 45, 45},
    {"nw", DirForm::Pair, 'N', 'W', 315, 45},
    {"se", DirForm::Pair, 'S', 'E', 135, 45},
    {"sw", DirForm::Pair, 'S', 'W', 225, 45},
    {"nne", DirForm::Pair, 'N', 'E', 22.5f, 22.5f},
    {"nnw", DirForm::Pair, 'N', 'W', 337.5f, 22.5f},
    {"sse", DirForm::Pair, 'S', 'E', 157.5f, 22.5f},
    {"ssw", DirForm::Pair, 'S', 'W', 202.5f, 22.5f},
    {"ene", DirForm::Pair, 'N', 'E', 67.5f, 67.5f},
    {"wnw", DirForm::Pair, 'N', 'W', 292.5f, 67.5f},
    {"ese", DirForm::Pair, 'S', 'E', 112.5f, 67.5f},
    {"wsw", DirForm::Pair, 'S', 'W', 247.5f, 67.5f},
};

struct AdverbRow {
  const char* stem;
  float azimuth;
};

// General directions; each stem also makes "-erly", "-ward" and "-wardly".
const AdverbRow kAdverbs[] = {{"north", 0},      {"south", 180},     {"east", 90},       {"west", 270},
                              {"northeast", 45}, {"northwest", 315}, {"southeast", 135}, {"southwest", 225}};
const AdverbRow kShortAdverbs[] = {
    {"nly", 0},    {"sly", 180},   {"ely", 90},    {"wly", 270},   {"n'ly", 0},         {"s'ly", 180},
    {"e'ly", 90},  {"w'ly", 270},  {"nely", 45},   {"nwly", 315},  {"sely", 135},       {"swly", 225},
    {"ne'ly", 45}, {"nw'ly", 315}, {"se'ly", 135}, {"sw'ly", 225}, {"southernly", 180}, {"northernly", 0}};

struct UnitRow {
  const char* word;
  LengthUnit unit;
};

const UnitRow kUnits[] = {
    {"feet", LengthUnit::Feet},      {"foot", LengthUnit::Feet},         {"ft", LengthUnit::Feet},
    {"fts", LengthUnit::Feet},       {"feets", LengthUnit::Feet},        {"fect", LengthUnit::Feet},
    {"fee", LengthUnit::Feet},       {"feel", LengthUnit::Feet},         {"fcet", LengthUnit::Feet},
    {"meters", LengthUnit::Meters},  {"metres", LengthUnit::Meters},     {"meter", LengthUnit::Meters},
    {"metre", LengthUnit::Meters},   {"m", LengthUnit::Meters},          {"mtrs", LengthUnit::Meters},
    {"mts", LengthUnit::Meters},     {"chains", LengthUnit::Chains},     {"chain", LengthUnit::Chains},
    {"chs", LengthUnit::Chains},     {"ch", LengthUnit::Chains},         {"chns", LengthUnit::Chains},
    {"chn", LengthUnit::Chains},     {"links", LengthUnit::Links},       {"link", LengthUnit::Links},
    {"lks", LengthUnit::Links},      {"lk", LengthUnit::Links},          {"lnks", LengthUnit::Links},
    {"li", LengthUnit::Links},       {"rods", LengthUnit::Rods},         {"rod", LengthUnit::Rods},
    {"rd", LengthUnit::Rods},        {"rds", LengthUnit::Rods},          {"poles", LengthUnit::Rods},
    {"pole", LengthUnit::Rods},      {"perches", LengthUnit::Rods},      {"perch", LengthUnit::Rods},
    {"per", LengthUnit::Rods},       {"prs", LengthUnit::Rods},          {"po", LengthUnit::Rods},
    {"pes", LengthUnit::Rods},       {"pe", LengthUnit::Rods},           {"ps", LengthUnit::Rods},
    {"pchs", LengthUnit::Rods},      {"varas", LengthUnit::Varas},       {"vara", LengthUnit::Varas},
    {"vrs", LengthUnit::Varas},      {"vs", LengthUnit::Varas},          {"vr", LengthUnit::Varas},
    {"yards", LengthUnit::Yards},    {"yard", LengthUnit::Yards},        {"yds", LengthUnit::Yards},
    {"yd", LengthUnit::Yards},       {"furlongs", LengthUnit::Furlongs}, {"furlong", LengthUnit::Furlongs},
    {"fur", LengthUnit::Furlongs},   {"furs", LengthUnit::Furlongs},     {"miles", LengthUnit::Miles},
    {"mile", LengthUnit::Miles},     {"mi", LengthUnit::Miles},          {"arpents", LengthUnit::Arpents},
    {"arpent", LengthUnit::Arpents},
};

const char* const kOnes[] = {"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                             "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                             "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

struct DenominatorRow {
  const char* word;
  uint16_t denominator;
};

const DenominatorRow kDenominators[] = {
    {"half", 2},          {"halves", 2},        {"third", 3},       {"thirds", 3},      {"quarter", 4},
    {"quarters", 4},      {"fourth", 4},        {"fourths", 4},     {"fifth", 5},       {"fifths", 5},
    {"sixth", 6},         {"sixths", 6},        {"eighth", 8},      {"eighths", 8},     {"tenth", 10},
    {"tenths", 10},       {"sixteenth", 16},    {"sixteenths", 16}, {"hundredth", 100}, {"hundredths", 100},
    {"thousandth", 1000}, {"thousandths", 1000}};

struct MarkRow {
  const char* word;
  char mark;
};

const MarkRow kMarks[] = {{"deg", 'D'}, {"degs", 'D'}, {"degree", 'D'}, {"degrees", 'D'},
                          {"min", 'M'}, {"mins", 'M'}, {"minute", 'M'}, {"minutes", 'M'},
                          {"sec", 'S'}, {"secs", 'S'}, {"second", 'S'}, {"seconds", 'S'}};

const char* const kDesignators[] = {
    "lot",        "lots",      "block",       "blk",      "blocks",       "section",   "sections",   "sec",
    "tract",      "tracts",    "parcel",      "parcels",  "book",         "bk",        "page",       "pages",
    "pg",         "pgs",       "vol",         "volume",   "map",          "maps",      "plat",       "instrument",
    "inst",       "document",  "doc",         "no",       "nos",          "file",      "unit",       "units",
    "phase",      "tier",      "survey",      "abstract", "abs",          "league",    "labor",      "share",
    "road",       "highway",   "hwy",         "route",    "rte",          "street",    "avenue",     "ave",
    "interstate", "i",         "us",          "sr",       "cr",           "fm",        "sh",         "slide",
    "cabinet",    "sheet",     "exhibit",     "item",     "zone",         "reel",      "film",       "frame",
    "folio",      "liber",     "nad",         "tax",      "account",      "project",   "job",        "panel",
    "district",   "ward",      "subdivision", "addition", "plan",         "drawing",   "apn",        "pin",
    "rls",        "ls",        "pls",         "rpls",     "lic",          "license",   "cert",       "certificate",
    "or",         "dr",        "deed",        "records",  "record",       "entry",     "grant",      "patent",
    "claim",      "location",  "mile",        "milepost", "mp",           "ordinance", "resolution", "case",
    "cause",      "reception", "receiving",   "serial",   "registration", "county",    "state",      "precinct",
    "square",     "sq",        "outlot",      "dist",     "reg",          "id",        "code",       "chapter",
    "art",        "article",   "paragraph",   "exh",      "fig",          "figure",    "schedule",   "part",
    "parts",      "dwg",       "cs",          "csj",      "numbered",     "sheets"};

const char* const kMonths[] = {"january",   "february", "march",    "april",    "may",  "june", "july", "august",
                               "september", "october",  "november", "december", "jan",  "feb",  "mar",  "apr",
                               "jun",       "jul",      "aug",      "sep",      "sept", "oct",  "nov",  "dec"};

// Ordinary words of deeds, known so that the clean-up can mend a word broken
// by spaces without joining two words that stand apart.
const char* const kPlainWords[] = {
    "above",         "across",       "adjoining",    "along",        "also",        "are",          "as",
    "ash",           "associations", "association",  "bank",         "base",        "be",           "beech",
    "been",          "below",        "between",      "binding",      "black",       "blazed",       "boundary",
    "branch",        "but",          "cedar",        "centerline",   "city",        "clockwise",    "common",
    "concrete",      "continuing",   "corner",       "corners",      "course",      "creek",        "crossing",
    "described",     "description",  "diameter",     "direct",       "direction",   "distances",    "ditch",
    "double",        "down",         "drain",        "drawn",        "each",        "easement",     "edge",
    "elm",           "existing",     "extension",    "fence",        "fir",         "follows",      "for",
    "fork",          "found",        "foundation",   "government",   "ground",      "gum",          "harbor",
    "has",           "having",       "he",           "her",          "hickory",     "hill",         "his",
    "house",         "intersect",    "intersection", "into",         "iron",        "it",           "its",
    "lake",          "land",         "lands",        "large",        "leaving",     "line",         "lines",
    "maple",         "mark",         "marked",       "marker",       "meander",     "meanders",     "meridian",
    "middle",        "monument",     "mound",        "nail",         "new",         "next",         "oak",
    "old",           "other",        "over",         "owned",        "parallel",    "particularly", "passing",
    "perpendicular", "pier",         "pin",          "pine",         "pipe",        "points",       "pond",
    "poplar",        "portion",      "post",         "premises",     "property",    "public",       "quarter",
    "range",         "recorded",     "red",          "reversing",    "river",       "rod",          "school",
    "scribed",       "set",          "shown",        "side",         "small",       "spike",        "spring",
    "stake",         "still",        "stone",        "stones",       "stream",      "such",         "than",
    "that",          "their",        "thereof",      "therefrom",    "these",       "this",         "those",
    "tip",           "top",          "town",         "township",     "tree",        "trees",        "turns",
    "twin",          "under",        "up",           "upon",         "walnut",      "was",          "water",
    "way",           "white",        "willow",       "windings",     "within",      "land",         "gas",
    "registered",    "order",        "executive",    "presidential", "middle",      "post",         "sycamore",
    "butternut",     "basswood",     "chestnut",     "chesnut",      "pointers",    "sapling",      "saplings",
    "bounded",       "hundred",      "thousand",     "tenths",       "inch",        "lying",        "located",
    "situated",      "thereon",      "there",        "herein",       "hereinafter", "aforesaid",    "last",
    "first",         "previous",     "preceding",    "above",        "deed",        "feet",         "intersects",
    "pass",          "passes",       "terminus",     "ending",       "terminating"};

struct FlagRow {
  uint16_t flag;
  std::initializer_list<const char*> words;
};

const FlagRow kFlagged[] = {
    {Township, {"t", "township", "twp", "tp"}},
    {Range, {"r", "range", "rng", "rge"}},
    {Coordinate, {"northing", "easting", "x", "y", "elevation", "elev", "el"}},
    {NoCourseAfter,
     {"of",       "line",  "lines",  "side",  "sides",     "boundary", "corner",  "corners",  "half",     "halves",
      "quarter",  "end",   "bank",   "edge",  "margin",    "face",     "wall",    "street",   "st",       "avenue",
      "ave",      "road",  "lane",   "drive", "boulevard", "carolina", "dakota",  "virginia", "american", "america",
      "main",     "fork",  "branch", "lot",   "lots",      "part",     "portion", "right",    "one",      "boundaries",
      "terminus", "bound", "line's", "fence", "wing",      "front",    "rear"}},
    {Count,
     {"courses", "course", "calls", "call", "lines", "tracts", "parcels", "lots", "corners", "points", "sides",
      "stones", "pins", "monuments", "strips", "distances"}},
    {Roman, {"ii", "iii", "iv", "vi", "vii", "viii", "ix", "xi", "xii", "xiii", "xiv", "xv", "xvi"}},
};

struct Lexicon {
  std::vector<std::string> words{""};
  std::vector<WordInfo> infos{WordInfo{}};
  std::array<uint16_t, 4096> table{};

  static uint32_t hash(std::string_view w) {
    uint32_t h = 2166136261u;
    for (char c : w) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  }

  uint16_t find(std::string_view w) const {
    for (uint32_t slot = hash(w) & 4095u;; slot = (slot + 1) & 4095u) {
      const uint16_t e = table[slot];
      if (e == 0 || words[e] == w) return e;
    }
  }

  WordInfo& entry(std::string_view w) {
    uint32_t slot = hash(w) & 4095u;
    while (table[slot] != 0 && words[table[slot]] != w) slot = (slot + 1) & 4095u;
    if (table[slot] == 0) {
      table[slot] = static_cast<uint16_t>(words.size());
      words.emplace_back(w);
      infos.emplace_back();
    }
    return infos[table[slot]];
  }

  Lexicon();
  void addDirections();
};

void Lexicon::addDirections() {
  for (const DirRow& r : kDirections) {
    WordInfo& i = entry(r.word);
    i.dirForm = r.form;
    i.dir = r.dir;
    i.dir2 = r.dir2;
    i.azimuth = r.azimuth;
    i.pairAngle = r.pairAngle;
  }
  for (const AdverbRow& r : kAdverbs) {
    for (const char* ending : {"erly", "ward", "wardly", "wards"}) {
      WordInfo& i = entry(std::string(r.stem) + ending);
      i.dirForm = DirForm::Adverb;
      i.azimuth = r.azimuth;
    }
  }
  for (const AdverbRow& r : kShortAdverbs) {
    WordInfo& i = entry(r.stem);
    i.dirForm = DirForm::Adverb;
    i.azimuth = r.azimuth;
  }
}

Lexicon::Lexicon() {
  for (const KeyRow& r : kKeys) {
    WordInfo& i = entry(r.word);
    if (i.key == Key::None) i.key = r.key;
  }
  addDirections();
  for (const UnitRow& r : kUnits) {
    WordInfo& i = entry(r.word);
    i.unit = r.unit;
    i.isUnit = true;
  }
  for (int k = 0; k < 20; ++k) entry(kOnes[k]).number = static_cast<int16_t>(k);
  for (int k = 0; k < 8; ++k) entry(kTens[k]).number = static_cast<int16_t>(20 + 10 * k);
  entry("fourty").number = 40;
  entry("hundred").number = 100;
  entry("thousand").number = 1000;
  for (const DenominatorRow& r : kDenominators) entry(r.word).denominator = r.denominator;
  for (const MarkRow& r : kMarks) entry(r.word).mark = r.mark;
  for (const char* w : kDesignators) entry(w).flags |= Designator;
  for (const char* w : kMonths) entry(w).flags |= Month;
  for (const char* w : kPlainWords) entry(w).flags |= Plain;
  for (const FlagRow& r : kFlagged) {
    for (const char* w : r.words) entry(w).flags |= r.flag;
  }
}

const Lexicon& lexicon() {
  static const Lexicon kLex;
  return kLex;
}

// A misspelt mark by its stem: "deges", "degreess", "minutess", "secondss":
// the stem, then at most four letters of the word's own ending.
uint16_t markByStem(std::string_view w) {
  static const struct {
    std::string_view stem, ending, word;
  } kStems[] = {{"deg", "ers", "degrees"}, {"minut", "es", "minutes"}, {"secon", "eds", "seconds"}};
  for (const auto& s : kStems) {
    if (w.size() <= s.stem.size() || w.size() > s.stem.size() + 4 || w.compare(0, s.stem.size(), s.stem) != 0) continue;
    if (w.find_first_not_of(s.ending, s.stem.size()) == std::string_view::npos) return lexicon().find(s.word);
  }
  return 0;
}

}  // namespace

uint16_t lexiconEntry(std::string_view lower) {
  const uint16_t e = lexicon().find(lower);
  return e ? e : markByStem(lower);
}

const WordInfo* lexiconTable() { return lexicon().infos.data(); }

const WordInfo& lexiconInfo(uint16_t entry) {
  const Lexicon& lex = lexicon();
  return entry < lex.infos.size() ? lex.infos[entry] : lex.infos[0];
}

uint16_t lookUpWord(std::string_view word) {
  char buf[32];
  if (word.size() >= sizeof buf || word.empty()) return 0;
  for (size_t k = 0; k < word.size(); ++k) {
    const char c = word[k];
    buf[k] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return lexiconEntry(std::string_view(buf, word.size()));
}

}  // namespace quorvel::deedtext
