// The stroke tables of the glyphs and the vector text font.  The C++
// tables are the source.
#include "graphics/glyph_tables.h"

// sign_glyphs: standard and fine strokes, by index.
const GlyphStrokes sign_glyphs[14] = {
    {nullptr, nullptr},  // 0
    {"ND4HU2HLGDFBR6EUHLGD2G", "BD8U7HU3HU2H2L2G2D2F2BR12E2U2H2L2G2D2GD3G"},  // 1 Aries
    {"BL3D2F2R2E2U2H2NE2L2NH2G2", "BH6BU2FDFRFNR4GLGDGD4FDFRFR4EREUEU4HUHLHEREUE"},  // 2 Taurus
    {"BLU3LHBR7GLNL3D6NL3RFBL7ERU3", nullptr},  // 3 Gemini
    {"BGNDHLGDFRNEFR2EREBU3NHDGLHUENRHL2GLG", "BG5NRLH2U2E2R2F2D2G2F2R4ER2E3BH6NE2D2F2R2E2U2H2L2H2L4GL2G3"},  // 4 Cancer
    {"BF4H2UEU2H2L2G2D2FDGH", nullptr},  // 5 Leo
    {"BF4BLHNGNHEU5G2ND3U2HGND6HGND6H", nullptr},  // 6 Virgo
    {"BGNL3HUER2FDGR3BD2L8", nullptr},  // 7 Libra
    {"BH4FND6EFND6EFD6FREU", "BH8F2ND12E2F2ND12E2F2D12F2RE2U3NGF"},  // 8 Scorpio
    {"BG4E3NH2NF2E5NL2D2", nullptr},  // 9 Sagittarius
    {"BH3BLED4FND2EU2ENF2UFERFDGLF2D2G", nullptr},  // 10 Capricorn
    {"BG4EUEDFDEUEDFDEUEBU5GDGUHUGDGUHUGDG", "BG8EUE2UEDFD2FDEUE2UEDFD2FDEUE2UEBU10GDG2DGUHU2HUGDG2DGUHU2HUGDG2DG"},  // 11 Aquarius
    {"NL4NR4BH4F2D4G2BR8H2U4E2", "NL8NR8BH8F3DFD6GDG3BR16H3UHU6EUE3"},  // 12 Pisces
    {"BH4RFR2ER3G3D2GDFR2EU2HL3G2DG", nullptr},  // 13 alternate Capricorn
};

// object_glyphs: standard and fine strokes, by index.
const GlyphStrokes object_glyphs[46] = {
    {"ND4NL4NR4U4LGLDGD2FDRFR2ERUEU2HULHL", "ND8NL8NR8U8L2GLG3DGD4FDF3RFR4ERE3UEU4HUH3LHL2"},  // 0 Earth
    {"U0BH3DGD2FDRFR2ERUEU2HULHL2GL", "U0BU8L2GLG3DGD4FDF3RFR4ERE3UEU4HUH3LHL2"},  // 1 Sun
    {"BG3E2U2H2ER2FRDFD2GDLGL2H", "BG6E3UEU2HUH3E2R4FRF3DFD4GDG3LGL4H2"},  // 2 Moon
    {"BD4UNL2NR2U2REU2HNEL2NHGD2FR", nullptr},  // 3 Mercury
    {"LHU2ER2FD2GLD2NL2NR2D2", nullptr},  // 4 Venus
    {"HLG2DF2RE2UHE4ND2L2", "BELHL4G3D4F3R4E3U4HUE7ND5L5"},  // 5 Mars
    {"BH3RFDGDGDR5NDNR2U6E", "BH6BRRF2D2GDGDGDGDR10ND2NR4U12E2"},  // 6 Jupiter
    {"BH3R2NUNR2D3ND3RERFDGDF", nullptr},  // 7 Saturn
    {"BD4NEHURBFULU3NUNR2L2NU2DGBU5NFBR6GD3F", "BD4LGD2FR2EU2HLU6NU2NR4L4NU4D2G2BU10NF2BR12G2D6F2"},  // 8 Uranus
    {"BD4U2NL2NR2U5NUNRLBL2NUNLDF2R2E2UNRU", "BD8U4NL4NR4U10NU2NR2L2BL3LNU2NLD2FDFRFR4EREUEU2NLNRU2"},  // 9 Neptune
    {"D2NL2NR2D2BU8GFEHBL3D2F2R2E2U2", "D4NL4NR4D4BU16LGD2FR2EU2HLBL6D4FDFRFR4EREUEU4"},  // 10 Pluto
    {"BG2LDFEULU3NURFRFBU5GLGLU2", "BG4LGD2FR2EU2HLU7RF2RF2RFBU10GLG2LG2BLU5"},  // 11 Chiron
    {"BD4UNL3NR3U2RE2UH2L2G", "BD8U2NL6NR6U4R3E3U4H3L4G2"},  // 12 Ceres
    {"BD4UNL3NR3UE2HUHNUGDGF2", "BD8U2NL6NR6U2E4HUHUHUHNUGDGDGDGF4"},  // 13 Pallas
    {"BD4UNL2NR2U4NL4NR4NE3NF3NG3NH3U3", "BD8U2NL4NR4U8NL7NR7NE5NF5NG5NH5U6"},  // 14 Juno
    {"BU4DBG3NLFDF2E2UERBH2GDGHUH", "BU8D3BG5NL3DF2DF2DFEUE2UE2UR3BH4GDG2DGHUH2UH"},  // 15 Vesta
    {"BG2LGFEU2HU2E2R2F2D2GD2FEHL", nullptr},  // 16 Node
    {"BG4E8BG2FD2G2L2H2U2E2R2F", nullptr},  // 17 Lilith
    {"NE2NF2NG2H2GD2F2R2E2U2H2L2G", nullptr},  // 18 Fortune
    {"U2NHNEBD4NGNFU2L2NHNGR4NEF", nullptr},  // 19 Vertex
    {"BH4NR3D4NR2D4R3BR2U8R2FD2GL2", nullptr},  // 20 East Point
    {"BG4U4NR2U3EFD7BR2NURU2HU2RDBR3ULD5RU", "BG8U8NR4U6E2F2D14BR4NHREU3HLHU3ERFBR6HLGD8FRE"},  // 21 Ascendant
    {"BH3ER4FD2GLGLG2DR6", nullptr},  // 22 2nd Cusp
    {"BH3ER4FD2GNL3FD2GL4H", nullptr},  // 23 3rd Cusp
    {"BH4R2NR2D8NL2R2BR4NUL2U8R2D", "BH8R4NR4D16NL4R4BR8BUNUGL3HU14ER3FD"},  // 24 Nadir
    {"BG3FR4EU2HL5U4R6", nullptr},  // 25 5th Cusp
    {"BE3HL4GD6FR4EU2HL4G", nullptr},  // 26 6th Cusp
    {"BH4D8REU6HLBF7DRU2HU2RDBG4NRU3NRU2R", "BH8D16R2E2U12H2L2BF14BGFREU3HLHU3ERFBG9NR3U5NR3U5R3"},  // 27 Descendant
    {"BL2GD2FR4EU2HNL4EU2HL4GD2F", nullptr},  // 28 8th Cusp
    {"BG3FR4EU6HL4GD2FR4E", nullptr},  // 29 9th Cusp
    {"BG4U8F2ND6E2D8BR4NUL2U8R2D", "BG8U16F4ND12E4D16BR8BUNUGL3HU14ER3FD"},  // 30 Midheaven
    {"BH3ED8NLRBR2RNRU8G", nullptr},  // 31 11th Cusp
    {"BG4RNRU8GBR4ER2FD2GLG2D2R4", nullptr},  // 32 12th Cusp
    {"BH4BRFDG2DR8BG3UNL2NR2U5LUEFDL", nullptr},  // 33 Cupido
    {"BENUNL2NR2D3ND2NR2L2H2U2E2R4", nullptr},  // 34 Hades
    {"BU4NG2NF2D7NDBLHLBR6LGL2GLBR6LHL", nullptr},  // 35 Zeus
    {"BU2D3ND3NR2L2BH2UE2R4F2D", nullptr},  // 36 Kronos
    {"U3NLR2NRD3NL2NR2D4NRL2NLU4L4UEUH", nullptr},  // 37 Apollon
    {"BUNU2NL2NR2D2ND3LHU2ENHR2NEFD2GL", nullptr},  // 38 Admetos
    {"G2DGR6HUH2U4NG2F2", nullptr},  // 39 Vulkanus
    {"ND4U4BL3DF2R2E2UBD8UH2L2G2D", nullptr},  // 40 Poseidon
    {"BE3L2D6R2BH3H0BH3R2D6L2", nullptr},  // 41 Proserpina
    {"BD2D0BU6NG2NF2D4LGD2FR2EU2HL", nullptr},  // 42 alternate Uranus
    {"BL3R5EU2HL5D8R5", nullptr},  // 43 alternate Pluto
    {"UERHL2G2D2F2R2ELHU", nullptr},  // 44 alternate Lilith (choice 2)
    {"BH2LHEFD2GD2F2R2E2U2HU2EFGL", nullptr},  // 45 alternate Lilith (choice 3) and South Node
};

// House numbers 1..12: standard and fine strokes, by house.
const GlyphStrokes house_glyphs[13] = {
    {nullptr, nullptr},  // 0
    {"BD2NLNRU4L", "BD4NL2NR2U8G2"},  // 1
    {"BHBUR2D2L2D2R2", "BH2BUER2FD2G4DR4"},  // 2
    {"BHBUR2D2NL2D2L2", "BH2BUER2FD2GNLFD2GL2H"},  // 3
    {"BHBUD2R2NU2D2", "BH2BU2D4R3NU4NRD4"},  // 4
    {"BEBUL2D2R2D2L2", "BE2BU2L4D4R3FD2GL2H"},  // 5
    {"NLRD2L2U4R2", "NL2RFD2GL2HU6ER2F"},  // 6
    {"BHBUR2DG2D", nullptr},  // 7
    {"NRLU2R2D4L2U2", "NRLHU2ER2FD2GFD2GL2HU2E"},  // 8
    {"NRLU2R2D4L2", "NR2LHU2ER2FD6GL2H"},  // 9
    {"BH2NLD4NLRBR2U4R2D4L2", "BH4NG2D8NL2R2BR5HU6ER2FD6GL2"},  // 10
    {"BH2NLD4NLRBR2RNRU4L", "BH4NG2D8NL2R2BR4R2NR2U8G2"},  // 11
    {"BH2NLD4NLRBR2NR2U2R2U2L2", "BH4NG2D8NL2R2BR4NR4UE4U2HL2G"},  // 12
};

// aspect_glyphs: standard and fine strokes, by index.
const GlyphStrokes aspect_glyphs[21] = {
    {nullptr, nullptr},  // 0
    {"HLG2DF2RE2UHE4", "BELHL4G3D4F3R4E3U4HUE7"},  // 1 Conjunct
    {"BGL2GDFREU2E2U2ERFDGL2", "BG3HL2G2D2F2R2E2U2HE6HU2E2R2F2D2G2L2H"},  // 2 Opposite
    {"BH4R8D8L8U8", nullptr},  // 3 Square
    {"BU4GDGDGDGDR8UHUHUHUH", "BU8GDGDGDGDGDGDGDGDR16UHUHUHUHUHUHUHUH"},  // 4 Trine
    {"BLNH3NG3RNU4ND4RNE3F3", "BU8D16BL8BU2E3RE3R2E3RE3BL16F3RF3R2F3RF3"},  // 5 Sextile
    {"BG4EUEUEUEUNL4NR4BDFDFDFDF", "BG8EUEUEUEUEUEUEUEUNL8NR8BDFDFDFDFDFDFDFDF"},  // 6 Inconjunct
    {"BH4FDFDFDFDNL4NR4BUEUEUEUE", "BH8FDFDFDFDFDFDFDFDNL8NR8BUEUEUEUEUEUEUEUE"},  // 7 Semisextile
    {"BE4G8R8", nullptr},  // 8 Semisquare
    {"BD2L3U6R6D6L3D2R2", nullptr},  // 9 Sesquiquadrate
    {"F4BU3U2HULHL2GLDGD2FDRFR2E3", "BFF7BU6U4HUH3LHL4GLG3DGD4FDF3RFR4E6"},  // 10 Quintile
    {"BD2U3NR3NU3L3BD5R6", nullptr},  // 11 Biquintile
    {"BU2D3NR3ND3L3BU5R6", nullptr},  // 12 Semiquintile
    {"BH3R6G6", nullptr},  // 13 Septile
    {"BR3L5HUER4FD4GL4H", nullptr},  // 14 Novile
    {"BF2UHL2GFR3DGL3BE6LNLU2NRLBL4LNLD2NLR", nullptr},  // 15 Binovile
    {"BL2R4G4BE6LNLU2NRLBL4LNLD2NLR", nullptr},  // 16 Biseptile
    {"BL2R4G4BE6L7NLU2NLR3ND2R3ND2R", nullptr},  // 17 Triseptile
    {"BF2UHL2GFR3DGL3BU6LNLU2NLRBR2F2E2", nullptr},  // 18 Quatronovile
    {"BU4BLD8BR2U8", nullptr},  // 19 parallel (alternate conjunction)
    {"BU4BLD8BR2U8BF3BLL6BD2R6", nullptr},  // 20 contraparallel (alternate opposition)
};

// The vector text font, codes 32..255 (128..255 in the order of code page 850);
// codes without strokes draw nothing.
const char* const text_font_strokes[256] = {
    nullptr,  // 0
    nullptr,  // 1
    nullptr,  // 2
    nullptr,  // 3
    nullptr,  // 4
    nullptr,  // 5
    nullptr,  // 6
    nullptr,  // 7
    nullptr,  // 8
    nullptr,  // 9
    nullptr,  // 10
    nullptr,  // 11
    nullptr,  // 12
    nullptr,  // 13
    nullptr,  // 14
    nullptr,  // 15
    nullptr,  // 16
    nullptr,  // 17
    nullptr,  // 18
    nullptr,  // 19
    nullptr,  // 20
    nullptr,  // 21
    nullptr,  // 22
    nullptr,  // 23
    nullptr,  // 24
    nullptr,  // 25
    nullptr,  // 26
    nullptr,  // 27
    nullptr,  // 28
    nullptr,  // 29
    nullptr,  // 30
    nullptr,  // 31
    nullptr,  // 32
    "BR2D4BD2D0",  // 33 !
    "BRD2BR2U2",  // 34 double quote
    "BD2R4BD2L4BFU4BR2D4",  // 35 #
    "BR2D6BENL3EHL2HER3",  // 36 $
    "RDLNUBR4G4BR4DLUR",  // 37 %
    "BD2NF4UEFDG2DFRE2",  // 38 &
    "BR2DG",  // 39 apostrophe
    "BR3G2D2F2",  // 40 (
    "BRF2D2G2",  // 41 )
    "BD2FNGRNU2ND2RNEF",  // 42 *
    "BD3R2NU2ND2R2",  // 43 +
    "BD5BR2DG",  // 44 ,
    "BD3R4",  // 45 -
    "BD6BRRULD",  // 46 .
    "BD5E4",  // 47 /
    "BDD4NE4FR2EU4HL2G",  // 48 0
    "BFED6NLR",  // 49 1
    "BDER2FDG4R4",  // 50 2
    "BDER2FDGNLFDGL2H",  // 51 3
    "D3R3NU3ND3R",  // 52 4
    "NR4D3R3FDGL2H",  // 53 5
    "BR3NFL2GD4FR2EUHL3",  // 54 6
    "R4DG4D",  // 55 7
    "BDDFNR2GDFR2EUHEUHL2G",  // 56 8
    "BD5FR2EU4HL2GDFR3",  // 57 9
    "BR2BD2D0BD2D0",  // 58 :
    "BR2BD2D0BD2G",  // 59 ;
    "BR3G3F3",  // 60 <
    "BD2R4BD2L4",  // 61 =
    "BRF3G3",  // 62 >
    "BDER2FDGLDBD2D0",  // 63 ?
    "BF2DFEU2HL2GD4FR2",  // 64 commercial at
    "BD6U4E2F2D2NL4D2",  // 65 A
    "D6R3EUHNL3EUHL3",  // 66 B
    "BR3NFL2GD4FR2E",  // 67 C
    "D6R2E2U2H2L2",  // 68 D
    "NR4D3NR3D3R4",  // 69 E
    "NR4D3NR3D3",  // 70 F
    "BR3NFL2GD4FR2EU2L2",  // 71 G
    "D3ND3R4NU3D3",  // 72 H
    "BRRNRD6NLR",  // 73 I
    "BD4DFR2EU5",  // 74 J
    "D3ND3RNE3F3",  // 75 K
    "D6R4",  // 76 L
    "ND6F2NDE2D6",  // 77 M
    "ND6F4ND2U4",  // 78 N
    "BDD4FR2EU4HL2G",  // 79 O
    "R3FDGL3NU3D3",  // 80 P
    "BDD4FRENHNFEU3HL2G",  // 81 Q
    "ND6R3FDGL2NLF3",  // 82 R
    "BR3NFL2GDFR2FDGL2H",  // 83 S
    "R2NR2D6",  // 84 T
    "D5FR2EU5",  // 85 U
    "D2FDFNDEUEU2",  // 86 V
    "D6E2NUF2U6",  // 87 W
    "DF4DBL4UE4U",  // 88 X
    "D2FRND3REU2",  // 89 Y
    "R4DG4DR4",  // 90 Z
    "BR3L2D6R2",  // 91 [
    "BDF4",  // 92 backslash
    "BRR2D6L2",  // 93 ]
    "BD2E2F2",  // 94 ^
    "BD6R4",  // 95 _
    "BR2DF",  // 96 grave accent
    "BF4G2LHU2ER2FD3",  // 97 a
    "D5NDFR2EU2HL2G",  // 98 b
    "BF4BUHL2GD2FR2E",  // 99 c
    "BR4D5NDGL2HU2ER2F",  // 100 d
    "BD4R4UHL2GD2FR3",  // 101 e
    "BD3RNR3ND3U2ERF",  // 102 f
    "BD8R3EU4HL2GD2FR2E",  // 103 g
    "D3ND3ER2FD3",  // 104 h
    "BR2D0BD2D4",  // 105 i
    "BR2D0BD2D5GLH",  // 106 j
    "D4ND2REREBD4HLH",  // 107 k
    "BR2D6",  // 108 l
    "BD2DND3EFNDEFD3",  // 109 m
    "BD2DND3ER2FD3",  // 110 n
    "BD3D2FR2EU2HL2G",  // 111 o
    "BD2DND5ER2FD2GL2H",  // 112 p
    "BR4BD8U5HL2GD2FR2E",  // 113 q
    "BD2DND3ER2F",  // 114 r
    "BD6R3EHL2HER3",  // 115 s
    "BR2D2NL2NR2D4",  // 116 t
    "BD2D3FRE2NU2D2",  // 117 u
    "BD2DFDFEUEU",  // 118 v
    "BD2D3FENUFEU3",  // 119 w
    "BD2F2NG2NE2F2",  // 120 x
    "BD2D3FR2ENU3D2GL3",  // 121 y
    "BD2R4G4R4",  // 122 z
    "BR3GDGFDF",  // 123 {
    "BR2D2BD2D2",  // 124 vertical bar
    "BRFDFGDG",  // 125 }
    "BFEFE",  // 126 ~
    "BD6R4",  // 127 (127)
    "BR4BDHL2GD3FR2ED3L3",  // 128 Ç
    "BD2D3FRE2NU2D2BH3BU3R0BR2R0",  // 129 ü
    "BD4R4UHL2GD2FR3BU6BL2E",  // 130 é
    "BF4G2LHU2ER2FD3BU6BLHG",  // 131 â
    "BF4G2LHU2ER2FD3BH3BU3R0BR2R0",  // 132 ä
    "BF4G2LHU2ER2FD3BU6BL2H",  // 133 à
    "BF4G2LHU2ER2FD3BU6BLGHEF",  // 134 å
    "BR4BD2L3GDFR2ED3L2",  // 135 ç
    "BD4R4UHL2GD2FR3BU6BLHG",  // 136 ê
    "BD4R4UHL2GD2FR3BU6BLL0BL2L0",  // 137 ë
    "BD4R4UHL2GD2FR3BU6BL2H",  // 138 è
    "BRR0BR2R0BGBDD4",  // 139 ï
    "BREFBGBDD4",  // 140 î
    "BEF2BGBDD4",  // 141 ì
    "BD6U3E2F2DNL4D2BU7BLL0BL2L0",  // 142 Ä
    "BD6U3E2F2DNL4D2BU6BLGHEF",  // 143 Å
    "BFE2BFBD2L4D2NR4D2R4",  // 144 É
    "BD2RD4LU2R4U2LD4R",  // 145 æ
    "BD6U4E2R2BD6LU3NRNL3U3",  // 146 Æ
    "BREFBD2FD2GL2HU2ER2",  // 147 ô
    "BD3D2FR2EU2HL2GBU3BRR0BR2R0",  // 148 ö
    "BD3D2FR2EU2HL2NGBU3F",  // 149 ò
    "BD2D3FRE2ND2U2BU2BLHG",  // 150 û
    "BD2D3FRE2ND2U2BU2BL2H",  // 151 ù
    "BD2D3FR2ENU3D2GL3BU8BRR0BR2R0",  // 152 ÿ
    "BD2D3FR2EU3HL2GBU3BRR0BR2R0",  // 153 Ö
    "BDD4FR2EU4BUBHL0BL2L0",  // 154 Ü
    "BD3D2FR2EU2HL2GBD3E4",  // 155 ø
    "BR4BDHLGD2NLNR2D2GR4",  // 156 £
    "BDD4FR2EU4HL2GBD5EUE2UE",  // 157 Ø
    "BD3BRF2BU2G2",  // 158 ×
    "BR3BFHGD2NLNRD2GH",  // 159 ƒ
    "BF4G2LHU2ER2FD3BU6BL2E",  // 160 á
    "BEBR2G2BFD4",  // 161 í
    "BD3D2FR2EU2HL2NGBUBEE",  // 162 ó
    "BD2D3FRE2ND2U2BH2E",  // 163 ú
    "BD2DND3ER2FD3BU7GHG",  // 164 ñ
    "BDND5F4NDU4BU2GHG",  // 165 Ñ
    nullptr,  // 166
    nullptr,  // 167
    "BR2D0BD2DLGDFR2E",  // 168 ¿
    nullptr,  // 169
    nullptr,  // 170
    nullptr,  // 171
    nullptr,  // 172
    "BR2BUD0BD2D5",  // 173 ¡
    nullptr,  // 174
    nullptr,  // 175
    nullptr,  // 176
    nullptr,  // 177
    nullptr,  // 178
    nullptr,  // 179
    nullptr,  // 180
    "BD6U3E2F2DNL4ND2BU4BL3E",  // 181 Á
    "BD6U3ER2FDNL4ND2BU4BLHG",  // 182 Â
    "BD6U3E2F2DNL4ND2BU4BLH",  // 183 À
    nullptr,  // 184
    nullptr,  // 185
    nullptr,  // 186
    nullptr,  // 187
    nullptr,  // 188
    "BF3BRHLNU2LGD2FRND2RE",  // 189 ¢
    "F2NE2DNLNRD2NLNRD",  // 190 ¥
    nullptr,  // 191
    nullptr,  // 192
    nullptr,  // 193
    nullptr,  // 194
    nullptr,  // 195
    nullptr,  // 196
    nullptr,  // 197
    "BF4G2LHU2ER2FD3BU7GHG",  // 198 ã
    "BD6U3ER2FDNL4ND2BU5GHG",  // 199 Ã
    nullptr,  // 200
    nullptr,  // 201
    nullptr,  // 202
    nullptr,  // 203
    nullptr,  // 204
    nullptr,  // 205
    nullptr,  // 206
    "BDFR2NEFD2GNFL2NGHU2E",  // 207 ¤
    "F4DGL2HUER2",  // 208 ð
    "R3FD4GL2NlU3NLNRU3",  // 209 Ð
    "BREFBFBDL4D2NR4D2R4",  // 210 Ê
    "BRR0BR2R0BFBDL4D2NR4D2R4",  // 211 Ë
    "BEF2BFL4D2NR4D2R4",  // 212 È
    "BD2BRRD4NLR",  // 213 ı
    "BR2EBD2LNLD5NLR",  // 214 Í
    "BREFBDLNLD5NLR",  // 215 Î
    "BER0BR2R0BD2LNLD5NLR",  // 216 Ï
    nullptr,  // 217
    nullptr,  // 218
    nullptr,  // 219
    nullptr,  // 220
    "BR2D2BD2D2",  // 221 ¦
    "BEFBDNLNRD5NLR",  // 222 Ì
    nullptr,  // 223
    "BD2D3FR2EU3HL2GBE2E",  // 224 Ó
    "BD7U6ERFDGNL2F2DG",  // 225 ß
    "BD2D3FR2EU3HL2GBEBUEF",  // 226 Ô
    "BD2D3FR2EU3HL2GBE2H",  // 227 Ò
    "BD3D2FR2EU2HL2GBU2BREFE",  // 228 õ
    "BD2D3FR2EU3HL2GBU2BREFE",  // 229 Õ
    "BFBDD3NFD2GBE2REU3",  // 230 µ
    "BRNRD7NLNRBU2R2EUHL2",  // 231 þ
    "BURNRD8NLNRBU2R2EU2HL2",  // 232 Þ
    "BDD4FR2EU4BHBLE",  // 233 Ú
    "BD2D3FR2EU3BUBHHG",  // 234 Û
    "BDD4FR2EU4BHBLH",  // 235 Ù
    "BD2D3FR2ENU3D2GL3BU8BR2E",  // 236 ý
    "D2FRND3REU2BL2E",  // 237 Ý
    nullptr,  // 238
    nullptr,  // 239
    nullptr,  // 240
    nullptr,  // 241
    nullptr,  // 242
    nullptr,  // 243
    "BF4BD2U6L2ND6LGDFR",  // 244 ¶
    "BR4HLGF3G2H2E2BD4FGLH",  // 245 §
    nullptr,  // 246
    nullptr,  // 247
    "BR2FGHE",  // 248 °
    nullptr,  // 249
    nullptr,  // 250
    nullptr,  // 251
    nullptr,  // 252
    nullptr,  // 253
    nullptr,  // 254
    nullptr,  // 255
};

// The Unicode character of each code page 850 byte 128..255, so that the
// user's UTF-8 text finds its characters in the font.
const std::array<unsigned short, 128> code_page_characters = {{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128..135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136..143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144..151
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 152..159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160..167
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168..175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // 176..183
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // 184..191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // 192..199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // 200..207
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // 208..215
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // 216..223
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // 224..231
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // 232..239
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // 240..247
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // 248..255
}};
