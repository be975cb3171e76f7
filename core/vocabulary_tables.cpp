// Constant vocabulary tables and the initial values of the mutable ones.
// The C++ table is the source: no generator stands behind it.
#include "core/vocabulary.h"

// The position is the object number, so an entry can't be moved without changing the OBJ_
// constants and the other tables indexed by object. The angles must stand at 21, 24, 27 and 30,
// because is_angle_object() finds them by divisibility by 3. From 42 on the order is that of
// star_table: Sirius is object 57 and star entry 15. An entry left out would still compile and
// leave a null pointer at the end, which reset_vocabulary() would compare with a string.
const std::array<const char*, OBJECT_COUNT> INITIAL_OBJECT_NAME = {
    "Earth", "Sun", "Moon", "Mercury", "Venus", "Mars",
    "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Chiron",
    "Ceres", "Pallas", "Juno", "Vesta", "Node", "Lilith",
    "Fortune", "Vertex", "East Point", "Ascendant", "2nd Cusp", "3rd Cusp",
    "Nadir", "5th Cusp", "6th Cusp", "Descendant", "8th Cusp", "9th Cusp",
    "Midheaven", "11th Cusp", "12th Cusp", "Cupido", "Hades", "Zeus",
    "Kronos", "Apollon", "Admetos", "Vulkanus", "Poseidon", "Proserpina",
    "Achernar", "Polaris", "Zeta Retic.", "Alcyone", "Aldebaran", "Capella",
    "Rigel", "Bellatrix", "Elnath", "Alnilam", "Betelgeuse", "Menkalinan",
    "Mirzam", "Canopus", "Alhena", "Sirius", "Adhara", "Wezen",
    "Castor", "Procyon", "Pollux", "Suhail", "Avior", "Miaplacidus",
    "Alphard", "Regulus", "Dubhe", "Acrux", "Gacrux", "Mimosa",
    "Alioth", "Spica", "Alkaid", "Agena", "Arcturus", "Toliman",
    "Antares", "Shaula", "Sargas", "Kaus Austr.", "Vega", "Altair",
    "Peacock", "Deneb", "Alnair", "Fomalhaut", "Andromeda", "Alpheratz",
    "Algenib", "Schedar", "Mirach", "Alrischa", "Almac", "Algol",
    "Mintaka", "Wasat", "Acubens", "Merak", "Vindemiatrix", "Mizar",
    "Kochab", "Zuben Elgen.", "Zuben Escha.", "Alphecca", "Unuk Alhai", "Ras Alhague",
    "Albireo", "Alderamin", "Nashira", "Skat", "Scheat", "Markab",
    "Gal.Center", "Apex",
};

// The empty entry 0 lets the result of sign_of_longitude() serve as index without an offset: 45
// degrees gives 45 / 30 + 1 = 2, Taurus.
const std::array<const char*, 13> sign_name = {
    "", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces",
};

// Each abbreviation has exactly two letters and differs from the others. Cancer and Capricorn are
// Cn and Cp because their first two letters are the same.
const std::array<const char*, 13> sign_short = {
    "", "Ar", "Ta", "Ge", "Cn", "Le", "Vi",
    "Li", "Sc", "Sg", "Cp", "Aq", "Pi",
};

// The same meanings stand in constellation_table, but that table has its own numbering and writes
// Scorpius and Capricornus, so neither a sign number nor a sign name finds the entry there.
const std::array<const char*, 13> sign_english_name = {
    "", "Ram", "Bull", "Twins", "Crab", "Lion", "Virgin",
    "Scales", "Scorpion", "Archer", "Sea Goat", "Water Bearer", "Fishes",
};

// Indexed by house number, 1 to 12. The longest text, that of house 9, takes 24 columns.
const std::array<const char*, 13> house_traditional_name = {
    "", "Personality", "Money", "Communication",
    "Home", "Children", "Servants", "Marriage",
    "Death", "Long Journeys Over Water", "Career", "Friends",
    "Troubles",
};

// Each sign names an object that has the sign in INITIAL_OBJECT_RULES or INITIAL_OBJECT_CORULES.
// Mercury (3) and Venus (4) stand here twice, for signs 3 and 6 and for signs 2 and 7, the second
// of each pair being their co-ruled sign. A change here needs a matching change in those tables,
// since nothing derives one from the other.
const std::array<int, 13> INITIAL_SIGN_RULER = {
    0, 5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9,
};

// Ordered as sign_element() counts: sign 8 gives (8 - 1) % 4 = 3, Water. The colours in
// element_colours are picked by the same index.
const std::array<const char*, 4> element_name = {
    "Fire", "Earth", "Air", "Water",
};

// The order follows the zodiac from Aries and repeats every three signs, so Aries, Cancer, Libra
// and Capricorn belong to entry 0.
const std::array<const char*, 3> mode_name = {
    "Cardinal", "Fixed", "Mutuable",
};

// Only 1 to 12 are covered, enough for houses, signs and months. 11 and 12 take "th" like their
// neighbours; a longer table would need "st" again at 21.
const std::array<const char*, 13> ordinal_suffix = {
    "", "st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th", "th", "th",
};

// Clockwise from North in steps of 90 degrees.
const std::array<const char*, 4> compass_name = {
    "North", "East", "South", "West",
};

// Counted from 0 for Sunday, unlike the months, which start at 1.
const std::array<const char*, 7> day_name = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

// Entry 0 is empty so that the usual month number is the index.
const std::array<const char*, 13> month_name = {
    "", "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December",
};

// One ruled sign for each object, while several objects may share a sign: Mars, East Point,
// Ascendant and Vulkanus all have 1. The cusps, objects 21 to 32, take the signs 1 to 12 in order.
// Earth has 0, no rulership. Entries 1 to 10 also decide the colours of the Sun to Pluto: the
// Sun's sign 5 gives element 0, Fire.
const std::array<int, CORE_OBJECT_COUNT> INITIAL_OBJECT_RULES = {
    0, 5, 4, 3, 2, 1, 9, 10, 11, 12, 8, 12,
    2, 6, 7, 8, 11, 8, 12, 7, 1, 1, 2, 3,
    4, 5, 6, 7, 8, 9, 10, 11, 12, 7, 8, 5,
    10, 9, 6, 1, 6, 9,
};

// A second ruled sign, given only to objects 3 to 7, Mercury to Saturn. For Mars, Jupiter and
// Saturn it is a sign whose entry in INITIAL_SIGN_RULER names another object: 8 goes to Pluto, 12
// to Neptune and 11 to Uranus. dignity_letter() treats both ruled signs alike, so Mars gives R in
// 1 and in 8.
const std::array<int, CORE_OBJECT_COUNT> INITIAL_OBJECT_CORULES = {
    0, 0, 0, 6, 7, 8, 12, 11, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0,
};

// The sign opposite the one given here yields 'd' in dignity_letter(), unless a rulership matches
// first. Each cusp is exalted four signs after the one it rules, counted round the circle: cusp 9
// (object 29) rules 9 and has 9 + 4 - 12 = 1.
const std::array<int, CORE_OBJECT_COUNT> INITIAL_OBJECT_EXALTED = {
    0, 1, 2, 11, 12, 10, 4, 7, 8, 9, 6, 4,
    4, 10, 5, 11, 6, 12, 9, 12, 10, 5, 6, 7,
    8, 9, 10, 11, 12, 1, 2, 3, 4, 3, 6, 1,
    9, 11, 8, 5, 3, 12,
};

// The position is the number of the house system, from 0 to 14, so a new system belongs at the
// end, together with a larger HOUSE_SYSTEM_COUNT.
const std::array<const char*, HOUSE_SYSTEM_COUNT> house_system_name = {
    "Placidus", "Koch", "Equal", "Campanus", "Meridian",
    "Regiomontanus", "Porphyry", "Morinus", "Topocentric", "Alcabitius",
    "Equal (MC)", "Neo-Porphyry", "Whole", "Vedic", "Null",
};

// The number of an aspect is shared with INITIAL_ASPECT_ABBREV and aspect_glyph_description, so
// the three tables must keep one order: entry 9 is Sesquiquadrate, "Ses" and the square with
// extending lines. The longest name has 14 letters.
const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_NAME = {
    "", "Conjunct", "Opposite", "Square", "Trine",
    "Sextile", "Inconjunct", "Semisextile", "Semisquare", "Sesquiquadrate",
    "Quintile", "Biquintile", "Semiquintile", "Septile", "Novile",
    "Binovile", "Biseptile", "Triseptile", "Quatronovile",
};

// Three letters each and all different. Semisextile, Semisquare and Semiquintile begin alike, so
// they are shortened to SSx, SSq and SQn.
const std::array<const char*, ASPECT_LAST + 1> INITIAL_ASPECT_ABBREV = {
    "", "Con", "Opp", "Squ", "Tri", "Sex", "Inc", "SSx", "SSq", "Ses",
    "Qui", "BQn", "SQn", "Sep", "Nov", "BNv", "BSp", "TSp", "QNv",
};

// Constant, unlike the names, so an aspect renamed during a run keeps the description of its
// number.
const std::array<const char*, ASPECT_LAST + 1> aspect_glyph_description = {
    "", "Circle with extending line", "Two circles joined by line",
    "Quadrilateral", "Triangle", "Six pointed asterisk",
    "'K' rotated right", "'K' rotated left", "Acute angle",
    "Square with extending lines", "Letter 'Q'", "'+' over '-'",
    "'-' over '+'", "Number '7'", "Number '9'",
    "'9' under Roman 'II'", "'7' under Roman 'II'", "'7' under Roman 'III'",
    "'9' under Roman 'IV'",
};

// Counted from 0, without the empty first entry that the sign and aspect tables have.
const std::array<const char*, CONFIGURATION_COUNT> configuration_name = {
    "Stellium", "Grand Trine", "T-Square", "Yod",
    "Grand Cross", "Cradle", "Mystic Rect", "Kite",
};

// Entry i + 8 is the brighter partner of entry i: 1 Maroon and 9 Red, 4 DkBlue and 12 Blue, 7
// LtGray and 15 White.
const std::array<const char*, PALETTE_SIZE> colour_name = {
    "Black", "Maroon", "DkGreen", "Orange", "DkBlue", "Purple", "DkCyan", "LtGray",
    "Gray", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan", "White",
};

// The digits after the point are minutes, not a fraction: 10.30 means 10 h 30 min, and IST at
// -5.30 lies 330 minutes east of Greenwich. Code that unpacks a value has to round the minutes,
// because 5.30 is stored slightly too small and cutting off would give 29. Daylight time is an
// hour less than standard time, as PST 8.00 and PDT 7.00 show. BST is 3 hours west here, so it
// can't stand for British Summer Time. The value 24 lies outside the range of the real offsets,
// -12 to 10.30, and so can serve as a mark.
const std::array<ZoneName, ZONE_NAME_COUNT> zone_names = {{
    {"HST", 10.30}, {"HT", 10.30}, {"H", 10.30}, {"CAT", 10.00},
    {"AHS", 10.00}, {"HDT", 9.30}, {"AHD", 9.00}, {"YST", 9.00},
    {"YT", 9.00}, {"Y", 9.00}, {"YDT", 8.00}, {"PST", 8.00},
    {"PT", 8.00}, {"P", 8.00}, {"PDT", 7.00}, {"PWT", 7.00},
    {"MST", 7.00}, {"MT", 7.00}, {"M", 7.00}, {"MDT", 6.00},
    {"MWT", 6.00}, {"CST", 6.00}, {"CT", 6.00}, {"C", 6.00},
    {"CDT", 5.00}, {"CWT", 5.00}, {"EST", 5.00}, {"ET", 5.00},
    {"E", 5.00}, {"EDT", 4.00}, {"EWT", 4.00}, {"AST", 4.00},
    {"AT", 4.00}, {"A", 4.00}, {"ADT", 3.00}, {"AWT", 3.00},
    {"BST", 3.00}, {"BT", 3.00}, {"B", 3.00}, {"BDT", 2.00},
    {"WAT", 1.00}, {"GMT", 0.00}, {"GT", 0.00}, {"G", 0.00},
    {"WET", 0.00}, {"CET", -1.00}, {"EET", -2.00}, {"UZ3", -4.00},
    {"UZ4", -5.00}, {"IST", -5.30}, {"IT", -5.30}, {"I", -5.30},
    {"UZ5", -6.00}, {"NST", -6.30}, {"SST", -7.00}, {"CCT", -8.00},
    {"JST", -9.00}, {"JT", -9.00}, {"J", -9.00}, {"SAS", -9.30},
    {"GST", -10.00}, {"UZ1", -11.00}, {"NZT", -11.30}, {"ZT", -11.30},
    {"Z", -11.30}, {"IDL", -12.00}, {"LMT", 24.00}, {"LT", 24.00},
    {"L", 24.00},
}};

// Entry i belongs to object 42 + i, the offset star_of_object() takes off, so names and order must
// agree with INITIAL_OBJECT_NAME. A smaller magnitude means a brighter star, and it selects the
// colour: Sirius at -1.46 is below 1 and gets the bright one, Castor at 1.58 the medium one,
// Polaris at 2.02 the faint one. The last two entries are no stars; their 9.99 falls into the
// faint class as well.
const std::array<StarEntry, STAR_COUNT> star_table = {{
    {"Achernar", "alEri", 0.46}, {"Polaris", "alUMi", 2.02},
    {"Zeta Retic.", "zeRet", 5.24}, {"Alcyone", "etTau", 5.09},
    {"Aldebaran", "alTau", 0.85}, {"Capella", "alAur", 0.08},
    {"Rigel", "beOri", 0.12}, {"Bellatrix", "gaOri", 1.64},
    {"Elnath", "beTau", 1.65}, {"Alnilam", "epOri", 1.70},
    {"Betelgeuse", "alOri", 0.50}, {"Menkalinan", "beAur", 1.90},
    {"Mirzam", "beCMa", 1.98}, {"Canopus", "alCar", -0.72},
    {"Alhena", "gaGem", 1.93}, {"Sirius", "alCMa", -1.46},
    {"Adhara", "epCMa", 1.50}, {"Wezen", "deCMa", 1.86},
    {"Castor", "alGem", 1.58}, {"Procyon", "alCMi", 0.38},
    {"Pollux", "beGem", 1.14}, {"Suhail", "ga-2Vel", 1.82},
    {"Avior", "epCar", 1.86}, {"Miaplacidus", "beCar", 1.68},
    {"Alphard", "alHya", 1.98}, {"Regulus", "alLeo", 1.35},
    {"Dubhe", "alUMa", 1.79}, {"Acrux", "al-1Cru", 1.58},
    {"Gacrux", "gaCru", 1.63}, {"Mimosa", "beCru", 1.25},
    {"Alioth", "epUMa", 1.77}, {"Spica", "alVir", 0.97},
    {"Alkaid", "etUMa", 1.86}, {"Agena", "beCen", 0.61},
    {"Arcturus", "alBoo", -0.04}, {"Toliman", "alCen", -0.01},
    {"Antares", "alSco", 0.96}, {"Shaula", "laSco", 1.63},
    {"Sargas", "thSco", 1.87}, {"Kaus Austr.", "epSgr", 1.85},
    {"Vega", "alLyr", 0.03}, {"Altair", "alAql", 0.77},
    {"Peacock", "alPav", 1.94}, {"Deneb", "alCyg", 1.25},
    {"Alnair", "alGru", 1.74}, {"Fomalhaut", "alPsA", 1.16},
    {"Andromeda", "M31", 4.61}, {"Alpheratz", "alAnd", 2.06},
    {"Algenib", "gaPeg", 2.83}, {"Schedar", "alCas", 2.23},
    {"Mirach", "beAnd", 2.29}, {"Alrischa", "alPis", 4.33},
    {"Almac", "ga-1And", 2.25}, {"Algol", "bePer", 2.12},
    {"Mintaka", "deOri", 2.23}, {"Wasat", "deGem", 3.53},
    {"Acubens", "alCnc", 4.25}, {"Merak", "beUMa", 2.37},
    {"Vindemiatrix", "epVir", 2.83}, {"Mizar", "zeUMa", 2.27},
    {"Kochab", "beUMi", 2.08}, {"Zuben Elgen.", "al-2Lib", 2.75},
    {"Zuben Escha.", "beLib", 2.61}, {"Alphecca", "alCrB", 2.23},
    {"Unuk Alhai", "alSer", 2.65}, {"Ras Alhague", "alOph", 2.08},
    {"Albireo", "be-1Cyg", 3.24}, {"Alderamin", "alCep", 2.44},
    {"Nashira", "gaCap", 3.68}, {"Skat", "deAqr", 3.27},
    {"Scheat", "bePeg", 2.42}, {"Markab", "alPeg     ", 2.49},
    {"Gal.Center", "SgrA*", 9.99}, {"Apex", "HerA*", 9.99},
}};

// In a genitive code a digit drops that many letters and the letters after it are added. Two words
// take two codes, each read up to the next digit: "2um1orum" turns Canes Venatici into Canum
// Venaticorum. When the second word loses nothing, a 0 has to part the codes, as in "nis0is" for
// Leonis Minoris. A blank in front leaves the first word to the default rule, and '!' drops all
// but the first word, so "!1tis" gives Serpentis. An empty code is right only where the default
// endings fit: Crux gives Crucis, Coma Berenices gives Comae Berenices.
const std::array<ConstellationEntry, CONSTELLATION_COUNT + 1> constellation_table = {{
    {"", "", "", ""},
    {"Andromeda", "And", "Chained Maiden", ""},
    {"Antilia", "Ant", "Air Pump", ""},
    {"Apus", "Aps", "Bird of Paradise", "2odis"},
    {"Aquarius", "Aqu", "Water Bearer", ""},
    {"Aquila", "Aql", "Eagle", ""},
    {"Ara", "Ara", "Altar", ""},
    {"Aries", "Ari", "Ram", "1tis"},
    {"Auriga", "Aur", "Charioteer", ""},
    {"Bootes", "Boo", "Herdsman", "2is"},
    {"Caelum", "Cae", "Chisel", ""},
    {"Camelopardalis", "Cam", "Giraffe", ""},
    {"Cancer", "Cnc", "Crab", "2ri"},
    {"Canes Venatici", "CVn", "Hunting Dogs", "2um1orum"},
    {"Canis Major", "CMa", "Great Dog", " is"},
    {"Canis Minor", "CMi", "Little Dog", " is"},
    {"Capricornus", "Cap", "Sea Goat", ""},
    {"Carina", "Car", "Keel", ""},
    {"Cassiopeia", "Cas", "Queen", ""},
    {"Centaurus", "Cen", "Centaur", ""},
    {"Cepheus", "Cep", "King", ""},
    {"Cetus", "Cet", "Sea Monster", ""},
    {"Chamaeleon", "Cha", "Chameleon", "tis"},
    {"Circinus", "Cir", "Drawing Compass", ""},
    {"Columba", "Col", "Dove", ""},
    {"Coma Berenices", "Com", " Berenice's Hair", ""},
    {"Corona Australis", "CrA", "Southern Crown", ""},
    {"Corona Borealis", "CrB", "Northern Crown", ""},
    {"Corvus", "Crv", "Crow", ""},
    {"Crater", "Crt", "Cup", "is"},
    {"Crux", "Cru", "Southern Cross", ""},
    {"Cygnus", "Cyg", "Swan", ""},
    {"Delphinus", "Del", "Dolphin", ""},
    {"Dorado", "Dor", "Dolphinfish", "1us"},
    {"Draco", "Dra", "Dragon", "nis"},
    {"Equuleus", "Equ", "Little Horse", ""},
    {"Eridanus", "Eri", "River", ""},
    {"Fornax", "For", "Furnace", ""},
    {"Gemini", "Gem", "Twins", "1orum"},
    {"Grus", "Gru", "Crane", "1is"},
    {"Hercules", "Her", "Strongman", "2is"},
    {"Horologium", "Hor", "Clock", ""},
    {"Hydra", "Hya", "Sea Serpent", ""},
    {"Hydrus", "Hyi", "Water Snake", ""},
    {"Indus", "Ind", "Indian", ""},
    {"Lacerta", "Lac", "Lizard", ""},
    {"Leo", "Leo", "Lion", "nis"},
    {"Leo Minor", "LMi", "Little Lion", "nis0is"},
    {"Lepus", "Lep", "Hare", "2oris"},
    {"Libra", "Lib", "Scales", ""},
    {"Lupus", "Lup", "Wolf", ""},
    {"Lynx", "Lyn", "Lynx", ""},
    {"Lyra", "Lyr", "Lyre", ""},
    {"Mensa", "Men", "Table Mountain", ""},
    {"Microscopium", "Mic", "Microscope", ""},
    {"Monoceros", "Mon", "Unicorn", "1tis"},
    {"Musca", "Mus", "Fly", ""},
    {"Norma", "Nor", "Level", ""},
    {"Octans", "Oct", "Octant", "1tis"},
    {"Ophiuchus", "Oph", "Serpent Bearer", ""},
    {"Orion", "Ori", "Hunter", "is"},
    {"Pavo", "Pav", "Peacock", "nis"},
    {"Pegasus", "Peg", "Winged Horse", ""},
    {"Perseus", "Per", "Hero", ""},
    {"Phoenix", "Phe", "Phoenix", ""},
    {"Pictor", "Pic", "Painter", "is"},
    {"Pisces", "Psc", "Fishes", "2ium"},
    {"Piscis Austrinus", "PsA", "Southern Fish", ""},
    {"Puppis", "Pup", "Stern", ""},
    {"Pyxis", "Pyx", "Compass", "1dis"},
    {"Reticulum", "Ret", "Net", ""},
    {"Sagitta", "Sge", "Arrow", ""},
    {"Sagittarius", "Sgr", "Archer", ""},
    {"Scorpius", "Sco", "Scorpion", ""},
    {"Sculptor", "Scl", "Sculptor", "is"},
    {"Scutum", "Sct", "Shield", ""},
    {"Serpens Caput/Cauda", "Ser", " Head/Tail of the Snake", "!1tis"},
    {"Sextans", "Sex", "Sextant", "1tis"},
    {"Taurus", "Tau", "Bull", ""},
    {"Telescopium", "Tel", "Telescope", ""},
    {"Triangulum", "Tri", "Triangle", ""},
    {"Triangulum Australe", "TrA", "Southern Triangle", "2i1is"},
    {"Tucana", "Tuc", "Toucan", ""},
    {"Ursa Major", "UMa", "Great Bear", " is"},
    {"Ursa Minor", "UMi", "Little Bear", " is"},
    {"Vela", "Vel", "Sail", "1orum"},
    {"Virgo", "Vir", "Virgin", "1inis"},
    {"Volans", "Vol", "Flying Fish", "1tis"},
    {"Vulpecula", "Vul", "Fox", ""},
}};

// Rows follow the object numbers, so Earth comes first and the Sun second. The Moon's distance and
// year refer to its path round the Earth, which code comparing distances from the Sun must allow
// for; the Sun itself has 0 for both, so neither may be used as a divisor unchecked. Periods known
// in days are divided by 365.25: Mercury's 87.969 days give about 0.241 years. Dividing a distance
// by Earth's gives astronomical units, 778.33 / 149.59787 = 5.20 for Jupiter. From Chiron on the
// last four columns are just filled with 0, which is why planet_density() stops at Pluto.
const std::array<PlanetData, 16> planet_data = {{
    {149.59787, 1.0, 12756, 24.0, 1.0, 23.5, 1},
    {0, 0, 1392000, 720.0, 322946.0, 0, 9},
    {0.3844, 27.32166 / 365.25, 3476, 655.728, 0.0123, 6.7, 0},
    {57.91, 87.969 / 365.25, 4878, 1407.6, 0.0553, 2.0, 0},
    {108.2, 224.701 / 365.25, 12102, 5832.24, 0.8149, 2.7, 0},
    {227.94, 686.98 / 365.25, 6786, 24.6229, 0.1074, 25.19, 2},
    {778.33, 11.8623, 142984, 9.841, 317.938, 3.12, 16},
    {1426.98, 29.458, 120536, 10.233, 95.181, 26.73, 18},
    {2870.99, 84.01, 51118, 17.9, 14.531, 82.14, 15},
    {4497.07, 164.79, 49528, 19.2, 17.135, 29.6, 8},
    {5913.52, 248.54, 2300, 153.2928, 0.0022, 57.54, 1},
    {2045.0028829, 51.0, 320, 0, 0, 0, 0},
    {413.93730629, 4.6, 955, 0, 0, 0, 0},
    {414.3860999, 4.61, 538, 0, 0, 0, 0},
    {399.27671503, 4.36, 226, 0, 0, 0, 0},
    {353.20057107, 3.63, 503, 0, 0, 0, 0},
}};

// The texts are phrases without a capital or a full stop, so that they can stand inside a longer
// sentence. An object without a meaning needs "" rather than a null pointer, because
// reset_vocabulary() compares each entry with a string. Being an angle does not ensure a text:
// Nadir (24) and Descendant (27) are empty too, so a reader has to test the text itself.
const std::array<const char*, CORE_OBJECT_COUNT> INITIAL_OBJECT_MEANING = {
    "earthy nature",  // 0
    "spirit, ego, image of self, and sense of aliveness",  // 1
    "emotional nature, moods, feelings, and caring tendencies",  // 2
    "thoughts, intellect, and communicative activity",  // 3
    "creativity, tendencies for affection and calmness, and relationship needs",  // 4
    "will, energy, activity, and aggressive, assertive tendencies",  // 5
    "enthusiastic, faithful, wise, expansive, spontaneous nature",  // 6
    "part of mind that is disciplined, respectful, and solitary",  // 7
    "individuality, desires for change, and tendency to go against social norms",  // 8
    "intuitive, spiritual, compassionate, psychic nature",  // 9
    "destiny, and capacity to transform the self and the outer world",  // 10
    "ability to help, heal, and teach others, and where one has much experience",  // 11
    "tendency to direct energy to instinctive, creative, reproductive goals",  // 12
    "tendency to direct energy away from emotional and into mental pursuits",  // 13
    "tendency to give away individual power for the benefit of a relationship",  // 14
    "capacity to direct creative energy into personal or devotional goals",  // 15
    "karmic goals, and best direction of evolutionary growth",  // 16
    "capacity to let go and accept their natural darker side",  // 17
    "place where opportunity and success can be found",  // 18
    "karmic fate and method of reception of energies",  // 19
    "generalized projected personality and outward appearance",  // 20
    "personality and outward appearance, as projected to the world",  // 21
    "",  // 22
    "",  // 23
    "",  // 24
    "",  // 25
    "",  // 26
    "",  // 27
    "",  // 28
    "",  // 29
    "view as seen in the eyes of others, reputation, and social standing",  // 30
    "",  // 31
    "",  // 32
    "group associations and matters relating to art",  // 33
    "dark, secretive, past, shameful side",  // 34
    "fiery, creative, leadership tendencies",  // 35
    "lofty, extraordinary parts",  // 36
    "progressive, abundant energies",  // 37
    "intense, focused nature",  // 38
    "greatly forceful energies",  // 39
    "sudden recovery ability",  // 40
    "idealistic, honorable side",  // 41
};
