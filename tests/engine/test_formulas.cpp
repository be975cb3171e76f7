// Built-in formulas against positions computed by swetest (Moshier and
// Swiss Ephemeris files), captured once below.  The formulas work in the
// mean equinox of date with light time and aberration, so the geocentric
// reference is apparent without nutation (-nonut) and the heliocentric one
// geometric (-true); the time argument is taken as TT.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "astro/cast.h"
#include "astro/formulas.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/records.h"

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

// Julian day (TT), object, longitude, latitude (degrees), longitude speed
// (degrees per day).
struct FixtureRow {
    double jd;
    int object;
    double longitude;
    double latitude;
    double speed;
};

// GEOCENTRIC
const FixtureRow GEOCENTRIC[] = {
    {2312825.75, 1, 354.0822035, -0.0001370, 0.9929897},  // Sun
    {2312825.75, 2, 117.2831185, -2.2226977, 14.4156306},  // Moon
    {2312825.75, 3, 330.7457320, -2.0649181, 1.4646628},  // Mercury
    {2312825.75, 4, 17.0319437, -0.6451288, 1.2310500},  // Venus
    {2312825.75, 5, 12.5192961, -0.4144502, 0.7543612},  // Mars
    {2312825.75, 6, 19.4160105, -1.0700287, 0.2290070},  // Jupiter
    {2312825.75, 7, 76.2098998, -1.1600459, 0.0502007},  // Saturn
    {2312825.75, 8, 114.1469314, 0.5587700, -0.0154056},  // Uranus
    {2312825.75, 9, 190.8636851, 1.6562521, -0.0260089},  // Neptune
    {2312825.75, 10, 40.9398150, -15.2254896, 0.0162814},  // Pluto
    {2312825.75, 16, 270.7810772, 0.0000000, -0.0529541},  // mean Node
    {2344043.25, 1, 159.9346925, -0.0002004, 0.9701708},  // Sun
    {2344043.25, 2, 331.0027568, -5.0035155, 15.2941135},  // Moon
    {2344043.25, 3, 182.7873093, -0.7415432, 1.4031320},  // Mercury
    {2344043.25, 4, 114.0470561, -2.5734579, 0.9774128},  // Venus
    {2344043.25, 5, 167.8119734, 0.9440515, 0.6419450},  // Mars
    {2344043.25, 6, 111.9122302, 0.1275273, 0.1830762},  // Jupiter
    {2344043.25, 7, 49.8092080, -2.4093917, -0.0019358},  // Saturn
    {2344043.25, 8, 126.3320961, 0.5831910, 0.0538734},  // Uranus
    {2344043.25, 9, 18.5745309, -1.7213098, -0.0202726},  // Neptune
    {2344043.25, 10, 139.8909329, 9.2965547, 0.0301275},  // Pluto
    {2344043.25, 16, 57.6850001, 0.0000000, -0.0529542},  // mean Node
    {2369916.0, 1, 102.9219853, -0.0001316, 0.9529825},  // Sun
    {2369916.0, 2, 321.0377683, -1.3128553, 14.4618457},  // Moon
    {2369916.0, 3, 114.3901599, -3.7778504, -0.4332380},  // Mercury
    {2369916.0, 4, 92.5887359, 0.0818245, 1.2249928},  // Venus
    {2369916.0, 5, 81.0896909, 0.3770043, 0.6827685},  // Mars
    {2369916.0, 6, 95.8410606, -0.0709226, 0.2261686},  // Jupiter
    {2369916.0, 7, 194.7965448, 2.5191231, 0.0293577},  // Saturn
    {2369916.0, 8, 68.9034964, -0.0726911, 0.0510726},  // Uranus
    {2369916.0, 9, 172.4159859, 1.2502667, 0.0169325},  // Neptune
    {2369916.0, 10, 297.5636707, -3.1095399, -0.0227305},  // Pluto
    {2369916.0, 16, 127.6178723, 0.0000000, -0.0529540},  // mean Node
    {2397233.625, 1, 30.4089578, 0.0000307, 0.9746268},  // Sun
    {2397233.625, 2, 276.0364134, 2.1231683, 12.5593885},  // Moon
    {2397233.625, 3, 48.8464154, 2.1990629, 1.5334080},  // Mercury
    {2397233.625, 4, 349.9600219, -1.1672508, 1.1626070},  // Venus
    {2397233.625, 5, 356.3033352, -1.1859290, 0.7745770},  // Mars
    {2397233.625, 6, 196.5417760, 1.5749522, -0.1216225},  // Jupiter
    {2397233.625, 7, 24.8406587, -2.2510502, 0.1266655},  // Saturn
    {2397233.625, 8, 30.2996800, -0.5015657, 0.0570624},  // Uranus
    {2397233.625, 9, 338.5637387, -0.7914621, 0.0262140},  // Neptune
    {2397233.625, 10, 29.3509989, -16.5143508, 0.0231088},  // Pluto
    {2397233.625, 16, 121.0409902, 0.0000000, -0.0529540},  // mean Node
    {2415020.0, 1, 279.6386463, 0.0000378, 1.0197838},  // Sun
    {2415020.0, 2, 265.2926435, 0.4616312, 14.1511926},  // Moon
    {2415020.0, 3, 258.3580930, 1.1970031, 1.2627889},  // Mercury
    {2415020.0, 4, 305.7478690, -1.6794599, 1.2436160},  // Venus
    {2415020.0, 5, 283.4778116, -0.9225573, 0.7700462},  // Mars
    {2415020.0, 6, 241.0331423, 0.8141481, 0.1961374},  // Jupiter
    {2415020.0, 7, 267.6537824, 1.0080374, 0.1164414},  // Saturn
    {2415020.0, 8, 250.1066538, 0.0634599, 0.0555070},  // Uranus
    {2415020.0, 9, 85.2275556, -1.2997984, -0.0273295},  // Neptune
    {2415020.0, 10, 75.2552039, -9.7780344, -0.0173985},  // Pluto
    {2415020.0, 16, 259.1829402, 0.0000000, -0.0529539},  // mean Node
    {2428042.375, 1, 153.6386665, -0.0000238, 0.9660732},  // Sun
    {2428042.375, 2, 140.9201675, -2.5396227, 11.8904335},  // Moon
    {2428042.375, 3, 169.6316947, 0.7108858, 1.6586424},  // Mercury
    {2428042.375, 4, 170.8896939, -7.6508808, -0.3782535},  // Venus
    {2428042.375, 5, 227.1560129, -1.2570875, 0.6299881},  // Mars
    {2428042.375, 6, 226.5663128, 0.8572274, 0.1263371},  // Jupiter
    {2428042.375, 7, 337.0817064, -1.9154708, -0.0759273},  // Saturn
    {2428042.375, 8, 35.4023612, -0.5187903, -0.0131066},  // Uranus
    {2428042.375, 9, 163.9074674, 0.9409266, 0.0366303},  // Neptune
    {2428042.375, 10, 116.6351478, 1.9083597, 0.0225644},  // Pluto
    {2428042.375, 16, 289.5979249, 0.0000000, -0.0529538},  // mean Node
    {2441275.2924, 1, 236.7880564, -0.0001331, 1.0096317},  // Sun
    {2441275.2924, 2, 256.1575267, -3.9431010, 12.4020637},  // Moon
    {2441275.2924, 3, 258.2505896, -2.5766030, 1.2012394},  // Mercury
    {2441275.2924, 4, 258.3954253, -0.8457154, 1.2453430},  // Venus
    {2441275.2924, 5, 337.3047477, -1.4816320, 0.5737596},  // Mars
    {2441275.2924, 6, 252.8557394, 0.4573286, 0.2212449},  // Jupiter
    {2441275.2924, 7, 63.5292998, -2.1585262, -0.0812589},  // Saturn
    {2441275.2924, 8, 196.4986771, 0.6391897, 0.0518426},  // Uranus
    {2441275.2924, 9, 242.5740754, 1.5995248, 0.0375028},  // Neptune
    {2441275.2924, 10, 181.4621186, 15.8842037, 0.0245686},  // Pluto
    {2441275.2924, 16, 308.8644154, 0.0000000, -0.0529538},  // mean Node
    {2451544.45833, 1, 279.8198546, 0.0002348, 1.0193790},  // Sun
    {2451544.45833, 2, 216.7837992, 5.2338746, 12.1106713},  // Moon
    {2451544.45833, 3, 271.0497916, -0.9414830, 1.5534127},  // Mercury
    {2451544.45833, 4, 240.9140421, 2.0813901, 1.2084172},  // Venus
    {2451544.45833, 5, 327.5464552, -1.0745419, 0.7756577},  // Mars
    {2451544.45833, 6, 25.2352880, -1.2649824, 0.0389290},  // Jupiter
    {2451544.45833, 7, 40.4105954, -2.4473934, -0.0209319},  // Saturn
    {2451544.45833, 8, 314.7858516, -0.6584674, 0.0501035},  // Uranus
    {2451544.45833, 9, 303.1775894, 0.2351155, 0.0354540},  // Neptune
    {2451544.45833, 10, 251.4394747, 10.8544229, 0.0352892},  // Pluto
    {2451544.45833, 16, 125.0732385, 0.0000000, -0.0529538},  // mean Node
    {2459107.5, 1, 172.6165940, 0.0000581, 0.9747920},  // Sun
    {2459107.5, 2, 138.8099356, 4.0534018, 14.2385662},  // Moon
    {2459107.5, 3, 193.9965969, -0.8100806, 1.4359580},  // Mercury
    {2459107.5, 4, 129.5878593, -0.8417193, 1.1175047},  // Venus
    {2459107.5, 5, 27.9563215, -4.1786133, -0.0750011},  // Mars
    {2459107.5, 6, 287.4174372, -0.4217064, 0.0063533},  // Jupiter
    {2459107.5, 7, 295.5070883, -0.2996958, -0.0230672},  // Saturn
    {2459107.5, 8, 40.3260086, -0.4696796, -0.0236031},  // Uranus
    {2459107.5, 9, 349.4640741, -1.1155107, -0.0275240},  // Neptune
    {2459107.5, 10, 292.5824736, -1.0815168, -0.0091769},  // Pluto
    {2459107.5, 16, 84.5817859, 0.0000000, -0.0529538},  // mean Node
    {2460158.0, 1, 129.0044528, -0.0000653, 0.9561420},  // Sun
    {2460158.0, 2, 305.0957209, -4.9779576, 15.2710437},  // Moon
    {2460158.0, 3, 154.8807104, -0.1753477, 1.2929994},  // Mercury
    {2460158.0, 4, 146.8460677, -5.6157421, -0.3699820},  // Venus
    {2460158.0, 5, 163.5472367, 0.9170006, 0.6224442},  // Mars
    {2460158.0, 6, 43.7366633, -1.2190929, 0.1043370},  // Jupiter
    {2460158.0, 7, 335.6833878, -1.7317204, -0.0629913},  // Saturn
    {2460158.0, 8, 52.7620415, -0.3138720, 0.0225030},  // Uranus
    {2460158.0, 9, 357.4282134, -1.2552017, -0.0159136},  // Neptune
    {2460158.0, 10, 298.8835122, -2.6988508, -0.0233303},  // Pluto
    {2460158.0, 16, 28.9538808, 0.0000000, -0.0529537},  // mean Node
    {2460410.75, 1, 20.8607928, 0.0000009, 0.9821550},  // Sun
    {2460410.75, 2, 41.4235858, 2.3079553, 14.6253916},  // Moon
    {2460410.75, 3, 23.7953589, 2.5776235, -0.7087969},  // Mercury
    {2460410.75, 4, 6.2805491, -1.4946218, 1.2351046},  // Venus
    {2460410.75, 5, 344.2070628, -1.2481356, 0.7771978},  // Mars
    {2460410.75, 6, 49.3768447, -0.7982402, 0.2225457},  // Jupiter
    {2460410.75, 7, 344.6157574, -1.6879846, 0.1065328},  // Saturn
    {2460410.75, 8, 51.2492089, -0.2701919, 0.0518644},  // Uranus
    {2460410.75, 9, 358.2446589, -1.2224138, 0.0356334},  // Neptune
    {2460410.75, 10, 301.9853789, -2.9683514, 0.0106294},  // Pluto
    {2460410.75, 16, 15.5698232, 0.0000000, -0.0529537},  // mean Node
    {2479825.125, 1, 75.6116096, -0.0000201, 0.9570160},  // Sun
    {2479825.125, 2, 243.4457069, 0.4063237, 12.9049703},  // Moon
    {2479825.125, 3, 71.4620997, 0.2479524, 2.1761935},  // Mercury
    {2479825.125, 4, 98.3325472, 1.2848099, 1.2155630},  // Venus
    {2479825.125, 5, 70.4053609, 0.3197577, 0.7010474},  // Mars
    {2479825.125, 6, 215.6355689, 1.3079354, -0.0736150},  // Jupiter
    {2479825.125, 7, 279.5939545, 0.8036390, -0.0636516},  // Saturn
    {2479825.125, 8, 292.7264474, -0.4803578, -0.0291661},  // Uranus
    {2479825.125, 9, 114.8183728, -0.4909674, 0.0301342},  // Neptune
    {2479825.125, 10, 11.8682798, -16.7031686, 0.0126317},  // Pluto
    {2479825.125, 16, 67.5066664, 0.0000000, -0.0529538},  // mean Node
    {2506389.875, 1, 339.7057021, -0.0000465, 1.0057541},  // Sun
    {2506389.875, 2, 351.2022258, -4.7460838, 13.6015183},  // Moon
    {2506389.875, 3, 354.3745030, -0.1102512, 1.7084437},  // Mercury
    {2506389.875, 4, 293.7732423, 2.1214337, 1.0961360},  // Venus
    {2506389.875, 5, 310.3517778, -1.0317596, 0.7704150},  // Mars
    {2506389.875, 6, 277.5980183, 0.2914307, 0.1592847},  // Jupiter
    {2506389.875, 7, 80.8307035, -1.1964154, 0.0146882},  // Saturn
    {2506389.875, 8, 246.9212675, 0.1455498, 0.0104180},  // Uranus
    {2506389.875, 9, 275.9314026, 1.0942745, 0.0206963},  // Neptune
    {2506389.875, 10, 80.1612185, -9.0505642, -0.0015842},  // Pluto
    {2506389.875, 16, 100.8065362, 0.0000000, -0.0529536},  // mean Node
    {2546810.66667, 1, 217.0309518, 0.0001896, 0.9972187},  // Sun
    {2546810.66667, 2, 149.4806033, 2.4672591, 12.8959767},  // Moon
    {2546810.66667, 3, 225.3660061, -0.4813939, 1.5769356},  // Mercury
    {2546810.66667, 4, 199.1998258, 1.5234373, 1.2473567},  // Venus
    {2546810.66667, 5, 225.6285729, 0.0094156, 0.6896084},  // Mars
    {2546810.66667, 6, 34.5218066, -1.4954447, -0.1353727},  // Jupiter
    {2546810.66667, 7, 351.4679573, -2.3161917, -0.0415046},  // Saturn
    {2546810.66667, 8, 352.7265348, -0.7946881, -0.0249932},  // Uranus
    {2546810.66667, 9, 160.7470317, 0.7117122, 0.0234544},  // Neptune
    {2546810.66667, 10, 280.8756980, 3.4326449, 0.0191903},  // Pluto
    {2546810.66667, 16, 120.3828267, 0.0000000, -0.0529535},  // mean Node
    {2594006.33333, 1, 297.3509259, 0.0000489, 1.0190288},  // Sun
    {2594006.33333, 2, 304.2264687, 1.4232460, 11.8040258},  // Moon
    {2594006.33333, 3, 316.3010929, -0.3479291, 0.8482973},  // Mercury
    {2594006.33333, 4, 255.5088099, 2.2442530, 1.1854506},  // Venus
    {2594006.33333, 5, 166.7411976, 3.6559491, -0.0124986},  // Mars
    {2594006.33333, 6, 346.0509633, -1.0766489, 0.1987561},  // Jupiter
    {2594006.33333, 7, 150.4183680, 1.3624947, -0.0610729},  // Saturn
    {2594006.33333, 8, 194.5774544, 0.7110809, 0.0010002},  // Uranus
    {2594006.33333, 9, 81.7793764, -1.4275740, -0.0218972},  // Neptune
    {2594006.33333, 10, 76.0042611, -11.0895689, -0.0137143},  // Pluto
    {2594006.33333, 16, 141.2120187, 0.0000000, -0.0529534},  // mean Node
};

// TRUE_NODE
const FixtureRow TRUE_NODE[] = {
    {2312825.75, 16, 271.1505436, 0.0000000, -0.0491143},  // true Node
    {2344043.25, 16, 57.1687786, 0.0000000, -0.1695839},  // true Node
    {2369916.0, 16, 126.5903866, 0.0000000, 0.0140209},  // true Node
    {2397233.625, 16, 120.8807685, 0.0000000, -0.0400837},  // true Node
    {2415020.0, 16, 260.2677937, 0.0000000, -0.0060222},  // true Node
    {2428042.375, 16, 291.4618350, 0.0000000, -0.0750408},  // true Node
    {2441275.2924, 16, 307.7965318, 0.0000000, -0.1739336},  // true Node
    {2451544.45833, 16, 123.9847286, 0.0000000, -0.0483537},  // true Node
    {2459107.5, 16, 84.9450510, 0.0000000, -0.1369530},  // true Node
    {2460158.0, 16, 28.4480574, 0.0000000, -0.1717031},  // true Node
    {2460410.75, 16, 15.6211257, 0.0000000, -0.0071191},  // true Node
    {2479825.125, 16, 67.8517614, 0.0000000, 0.0019825},  // true Node
    {2506389.875, 16, 102.0342794, 0.0000000, -0.1719276},  // true Node
    {2546810.66667, 16, 120.2507269, 0.0000000, -0.0434152},  // true Node
    {2594006.33333, 16, 139.9022508, 0.0000000, -0.0267949},  // true Node
};

// URANIANS
const FixtureRow URANIANS[] = {
    {2369916.0, 33, 294.1727248, 0.2869388, -0.0199328},  // Cupido
    {2369916.0, 34, 210.8009171, 0.8463218, -0.0031926},  // Hades
    {2369916.0, 35, 5.9860992, -0.0034999, 0.0003043},  // Zeus
    {2369916.0, 36, 291.4719522, 0.0143810, -0.0130494},  // Kronos
    {2369916.0, 37, 61.4526827, -0.0148615, 0.0119627},  // Apollon
    {2369916.0, 38, 279.1994772, 0.0156907, -0.0116996},  // Admetos
    {2369916.0, 39, 349.4003405, 0.0010826, -0.0034592},  // Vulcanus
    {2369916.0, 40, 105.6669870, -0.0146784, 0.0127497},  // Poseidon
    {2369916.0, 41, 107.6229233, -0.0000013, 0.0134506},  // Proserpina
    {2428042.375, 33, 154.0931158, 0.4280940, 0.0268368},  // Cupido
    {2428042.375, 34, 14.2432547, -0.5581572, -0.0121543},  // Hades
    {2428042.375, 35, 133.1372846, 0.0030432, 0.0172976},  // Zeus
    {2428042.375, 36, 43.7496660, 0.0035106, -0.0033070},  // Kronos
    {2428042.375, 37, 160.2258235, 0.0011148, 0.0152954},  // Apollon
    {2428042.375, 38, 12.6470967, 0.0014378, -0.0088470},  // Admetos
    {2428042.375, 39, 76.0277755, 0.0045886, 0.0041188},  // Vulcanus
    {2428042.375, 40, 182.4457492, -0.0006748, 0.0114535},  // Poseidon
    {2428042.375, 41, 188.5080517, -0.0000002, 0.0114608},  // Proserpina
    {2460410.75, 33, 278.3094236, 0.6031279, -0.0009407},  // Cupido
    {2460410.75, 34, 101.9615289, -0.8913302, 0.0053320},  // Hades
    {2460410.75, 35, 204.0060263, -0.0078918, -0.0146170},  // Zeus
    {2460410.75, 36, 104.1492475, 0.0152646, 0.0033470},  // Kronos
    {2460410.75, 37, 215.9058219, -0.0106440, -0.0118868},  // Apollon
    {2460410.75, 38, 63.3517390, 0.0149533, 0.0111278},  // Admetos
    {2460410.75, 39, 122.7909010, 0.0128069, -0.0014469},  // Vulcanus
    {2460410.75, 40, 226.0031642, -0.0126280, -0.0092987},  // Poseidon
    {2460410.75, 41, 234.5775851, -0.0000003, -0.0088220},  // Proserpina
    {2594006.33333, 33, 63.2314121, -0.9886877, -0.0107988},  // Cupido
    {2594006.33333, 34, 113.1884376, -0.8165912, -0.0172728},  // Hades
    {2594006.33333, 35, 138.4886463, 0.0429573, -0.0137380},  // Zeus
    {2594006.33333, 36, 2.2084043, 0.0037271, 0.0082975},  // Kronos
    {2594006.33333, 37, 83.7557810, 0.0643093, -0.0103583},  // Apollon
    {2594006.33333, 38, 277.6666445, -0.0624639, 0.0142809},  // Admetos
    {2594006.33333, 39, 322.2287037, -0.0380603, 0.0130552},  // Vulcanus
    {2594006.33333, 40, 42.2187153, 0.0438739, -0.0018747},  // Poseidon
    {2594006.33333, 41, 60.2998675, 0.0000010, -0.0055891},  // Proserpina
};

// ASTEROIDS
const FixtureRow ASTEROIDS[] = {
    {2428042.375, 11, 75.8835266, -4.6809164, 0.0315438},  // Chiron
    {2428042.375, 12, 166.2024050, 7.6892509, 0.4545016},  // Ceres
    {2428042.375, 13, 148.1838011, -12.1275658, 0.5274321},  // Pallas
    {2428042.375, 14, 30.7743787, -5.7682233, 0.1178663},  // Juno
    {2428042.375, 15, 346.3813830, -10.4417034, -0.2398630},  // Vesta
    {2433282.5, 11, 255.7780643, 4.4935529, 0.1136100},  // Chiron
    {2433282.5, 12, 234.6843443, 5.7551678, 0.3924329},  // Ceres
    {2433282.5, 13, 215.8793419, 12.7678429, 0.3489149},  // Pallas
    {2433282.5, 14, 182.6401988, -2.4409689, 0.1461489},  // Juno
    {2433282.5, 15, 310.7462477, -3.4042248, 0.4961819},  // Vesta
    {2441275.2924, 11, 9.8011514, 2.1151724, -0.0273012},  // Chiron
    {2441275.2924, 12, 139.1984769, 7.1923585, 0.2000617},  // Ceres
    {2441275.2924, 13, 56.5659265, -50.9476379, -0.3398631},  // Pallas
    {2441275.2924, 14, 184.0945542, -0.5763575, 0.3367306},  // Juno
    {2441275.2924, 15, 310.5238857, -5.3896480, 0.3808253},  // Vesta
    {2447892.5, 11, 103.8442555, -7.3047392, -0.0684017},  // Chiron
    {2447892.5, 12, 85.6597241, 3.0613166, -0.2192835},  // Ceres
    {2447892.5, 13, 1.4439584, -20.1126311, 0.2230499},  // Pallas
    {2447892.5, 14, 223.8514617, 7.2164591, 0.2741028},  // Juno
    {2447892.5, 15, 317.1978190, -4.0821814, 0.4825861},  // Vesta
};

// HELIOCENTRIC
const FixtureRow HELIOCENTRIC[] = {
    {2428042.375, 3, 209.8588841, 2.1401578, 3.2024765},  // Mercury
    {2428042.375, 4, 326.5596752, -3.1988499, 1.5835211},  // Venus
    {2428042.375, 5, 268.9082805, -1.1856427, 0.5720465},  // Mars
    {2428042.375, 6, 236.9046564, 0.8904337, 0.0775392},  // Jupiter
    {2428042.375, 7, 336.7215574, -1.7170763, 0.0321425},  // Saturn
    {2428042.375, 8, 32.8287619, -0.5057916, 0.0109953},  // Uranus
    {2428042.375, 9, 164.2558415, 0.9718946, 0.0059687},  // Neptune
    {2428042.375, 10, 115.7682182, 1.9470310, 0.0036263},  // Pluto
    {2428042.375, 0, 333.6443028, 0.0000240, 0.9660745},  // Earth
    {2451544.45833, 3, 252.2955542, -2.8571893, 2.7469392},  // Mercury
    {2451544.45833, 4, 181.7261744, 3.2784436, 1.6187452},  // Venus
    {2451544.45833, 5, 359.1081811, -1.4266686, 0.6261965},  // Mars
    {2451544.45833, 6, 36.2451420, -1.1750628, 0.0911870},  // Jupiter
    {2451544.45833, 7, 45.7026131, -2.3034842, 0.0361839},  // Saturn
    {2451544.45833, 8, 316.4127654, -0.6848157, 0.0109162},  // Uranus
    {2451544.45833, 9, 303.9255810, 0.2420924, 0.0059959},  // Neptune
    {2451544.45833, 10, 250.5426093, 11.1622219, 0.0065464},  // Pluto
    {2451544.45833, 0, 99.8256437, -0.0002348, 1.0193790},  // Earth
    {2479825.125, 3, 57.8559575, 1.0536186, 6.1631646},  // Mercury
    {2479825.125, 4, 131.4488796, 2.7506087, 1.6248973},  // Venus
    {2479825.125, 5, 66.9204575, 0.5335371, 0.5318551},  // Mars
    {2479825.125, 6, 222.5354021, 1.1110085, 0.0763452},  // Jupiter
    {2479825.125, 7, 277.2433892, 0.7289215, 0.0300772},  // Saturn
    {2479825.125, 8, 290.9335805, -0.4603320, 0.0112877},  // Uranus
    {2479825.125, 9, 116.0495187, -0.5036662, 0.0060454},  // Neptune
    {2479825.125, 10, 10.7044894, -16.8597310, 0.0029053},  // Pluto
    {2479825.125, 0, 255.6172171, 0.0000203, 0.9570153},  // Earth
};

// Largest differences from the reference (degrees, degrees per day),
// measured over 400 to 1000 random moments per era: "near" is 1850..2100,
// "far" 1600..1850 and 2100..2400.  The outer planets' perturbation series
// are fitted to the twentieth century, so they lose accuracy fast outside it.
struct Tolerance {
    int object;
    double longitude_near, longitude_far;
    double latitude_near, latitude_far;
    double speed_near, speed_far;  // 0: not checked
};

const Tolerance GEOCENTRIC_TOLERANCE[] = {
    {1, 0.01, 0.01, 0.001, 0.001, 0.001, 0.001},           // Sun
    {2, 0.06, 0.075, 0.035, 0.035, 0.0, 0.0},              // Moon (no speed)
    {3, 0.016, 0.016, 0.005, 0.005, 0.002, 0.002},         // Mercury
    {4, 0.03, 0.03, 0.0025, 0.0025, 0.002, 0.002},         // Venus
    {5, 0.055, 0.14, 0.0045, 0.0075, 0.0015, 0.0025},      // Mars
    {6, 0.47, 4.4, 0.011, 0.1, 0.0016, 0.013},             // Jupiter
    {7, 0.22, 2.6, 0.0085, 0.12, 0.0006, 0.005},           // Saturn
    {8, 0.115, 0.85, 0.003, 0.016, 0.0006, 0.0012},        // Uranus
    {9, 0.34, 7.8, 0.036, 0.54, 0.0005, 0.0055},           // Neptune
    {10, 1.45, 16.1, 0.16, 3.2, 0.0007, 0.0065},           // Pluto
    {16, 0.003, 0.007, 0.0, 0.0, 0.0, 0.0},                // mean node
};
constexpr double TRUE_NODE_TOLERANCE = 0.31;

// Heliocentric, geometric (the reference without light time and
// aberration), 1850..2100.
const Tolerance HELIOCENTRIC_TOLERANCE[] = {
    {0, 0.0085, 0.0085, 0.0005, 0.0005, 0.0006, 0.0006},  // Earth
    {3, 0.01, 0.01, 0.0065, 0.0065, 0.0005, 0.0005},      // Mercury
    {4, 0.0085, 0.0085, 0.0006, 0.0006, 0.0003, 0.0003},  // Venus
    {5, 0.03, 0.03, 0.001, 0.001, 0.0003, 0.0003},        // Mars
    {6, 0.38, 0.38, 0.008, 0.008, 0.0007, 0.0007},        // Jupiter
    {7, 0.2, 0.2, 0.0075, 0.0075, 0.0002, 0.0002},        // Saturn
    {8, 0.105, 0.105, 0.003, 0.003, 0.0001, 0.0001},      // Uranus
    {9, 0.32, 0.32, 0.035, 0.035, 0.0001, 0.0001},        // Neptune
    {10, 1.42, 1.42, 0.15, 0.15, 0.0001, 0.0001},         // Pluto
};

// Chiron and the asteroids come from unperturbed elements of about 1940;
// measured over 1900..2000.
const Tolerance ASTEROID_TOLERANCE[] = {
    {11, 1.5, 1.5, 0.16, 0.16, 0.003, 0.003},   // Chiron
    {12, 1.5, 1.5, 0.2, 0.2, 0.0085, 0.0085},   // Ceres
    {13, 7.7, 7.7, 3.7, 3.7, 0.085, 0.085},     // Pallas
    {14, 7.4, 7.4, 1.7, 1.7, 0.055, 0.055},     // Juno
    {15, 7.3, 7.3, 0.75, 0.75, 0.045, 0.045},   // Vesta
};

// The uranians are circular orbits in the ecliptic; the reference has its
// own, slightly inclined orbits, so only longitudes are compared
// (1600..2400).
const std::map<int, double> URANIAN_TOLERANCE = {
    {33, 0.97}, {34, 0.6}, {35, 0.23}, {36, 0.53}, {37, 0.12},
    {38, 0.18}, {39, 0.5}, {40, 0.95}, {41, 0.0012},
};

// The options and the cast the formula pass works on, set afresh by
// reset_case().
CastOptions options;
Cast cast;

void reset_case() {
    options = CastOptions{};
    cast = Cast{};
}

// The formula pass under the options' restrictions.
void run_pass() {
    cast.restrict = options.restrict;
    run_formula_pass(options, cast);
}

void planets_pass() {
    cast.restrict = options.restrict;
    compute_planets_by_formula(options, cast);
}

double centuries_of(double jd) { return (jd - 2415020.0) / 36525.0; }

bool near_era(double jd) { return jd >= 2396758.5 && jd < 2488069.5; }

// a - b in -180..180.
double arc(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

void cast_formulas(double jd, int center) {
    reset_case();
    options.include_uranians = 1;
    options.center_object = center;
    cast.state.centuries = centuries_of(jd);
    run_pass();
}

template <std::size_t N>
const Tolerance& tolerance_of(const Tolerance (&table)[N], int object) {
    for (const Tolerance& t : table)
        if (t.object == object) return t;
    ADD_FAILURE() << "no tolerance for object " << object;
    return table[0];
}

// Compares every row of a fixture with the formulas; returns how many rows
// were clearly retrograde in the reference (and so checked to be negative).
template <std::size_t N, std::size_t M>
int expect_rows_match(const FixtureRow (&rows)[N], const Tolerance (&table)[M], int center) {
    int retrograde = 0;
    double cast_jd = 0.0;
    for (const FixtureRow& row : rows) {
        if (row.jd != cast_jd) {
            cast_formulas(row.jd, center);
            cast_jd = row.jd;
        }
        const Tolerance& tol = tolerance_of(table, row.object);
        bool near = near_era(row.jd);
        int k = row.object;
        SCOPED_TRACE(testing::Message() << "jd " << row.jd << " object " << k);
        EXPECT_NEAR(arc(cast.positions.longitude[k], row.longitude), 0.0,
                    near ? tol.longitude_near : tol.longitude_far);
        double lat_tol = near ? tol.latitude_near : tol.latitude_far;
        if (lat_tol > 0.0) {
            EXPECT_NEAR(cast.positions.latitude[k], row.latitude, lat_tol);
        }
        double speed_tol = near ? tol.speed_near : tol.speed_far;
        if (speed_tol > 0.0) {
            double speed = cast.positions.velocity[k] * DEGREES_PER_RADIAN;
            EXPECT_NEAR(speed, row.speed, speed_tol);
            // Away from a station the direction must agree.
            if (std::fabs(row.speed) > speed_tol) {
                EXPECT_EQ(speed < 0.0, row.speed < 0.0);
                if (row.speed < 0.0) retrograde++;
            }
        }
    }
    return retrograde;
}

}  // namespace

TEST(Formulas, GeocentricPositionsMatchReference) {
    int retrograde = expect_rows_match(GEOCENTRIC, GEOCENTRIC_TOLERANCE, 0);
    EXPECT_GE(retrograde, 20);  // the fixture holds plenty of retrograde rows
}

TEST(Formulas, TrueNodeMatchesReference) {
    for (const FixtureRow& row : TRUE_NODE) {
        reset_case();
        options.true_node = 1;
        cast.state.centuries = centuries_of(row.jd);
        run_pass();
        EXPECT_NEAR(arc(cast.positions.longitude[OBJ_NODE], row.longitude), 0.0,
                    TRUE_NODE_TOLERANCE)
            << "jd " << row.jd;
        EXPECT_EQ(cast.positions.latitude[OBJ_NODE], 0.0);
        EXPECT_EQ(cast.positions.velocity[OBJ_NODE], -1.0);  // placeholder for the cast
    }
}

TEST(Formulas, HeliocentricPositionsMatchReference) {
    expect_rows_match(HELIOCENTRIC, HELIOCENTRIC_TOLERANCE, OBJ_SUN);
    // The Sun sits at the centre.
    EXPECT_EQ(cast.positions.longitude[OBJ_SUN], 0.0);
    EXPECT_EQ(cast.positions.latitude[OBJ_SUN], 0.0);
    EXPECT_EQ(cast.positions.space_x[OBJ_SUN], 0.0);
    EXPECT_EQ(cast.positions.space_y[OBJ_SUN], 0.0);
    EXPECT_EQ(cast.positions.space_z[OBJ_SUN], 0.0);
}

TEST(Formulas, AsteroidsNearTheirEpochMatchReference) {
    expect_rows_match(ASTEROIDS, ASTEROID_TOLERANCE, 0);
}

TEST(Formulas, UraniansMatchReference) {
    double cast_jd = 0.0;
    for (const FixtureRow& row : URANIANS) {
        if (row.jd != cast_jd) {
            cast_formulas(row.jd, 0);
            cast_jd = row.jd;
        }
        EXPECT_NEAR(arc(cast.positions.longitude[row.object], row.longitude), 0.0,
                    URANIAN_TOLERANCE.at(row.object))
            << "jd " << row.jd << " object " << row.object;
    }
}

TEST(Formulas, RetrogradeBodiesHaveNegativeVelocity) {
    struct Case {
        double jd;
        int object;
    };
    // Mars in September 2020, Venus in August 2023, Mercury in April 2024.
    const Case cases[] = {{2459107.5, 5}, {2460158.0, 4}, {2460410.75, 3}};
    for (const Case& c : cases) {
        cast_formulas(c.jd, 0);
        EXPECT_LT(cast.positions.velocity[c.object], 0.0) << "object " << c.object;
        EXPECT_GT(cast.positions.velocity[OBJ_SUN], 0.0);
        // Seen from the Sun nothing runs backwards.
        cast_formulas(c.jd, OBJ_SUN);
        EXPECT_GT(cast.positions.velocity[c.object], 0.0) << "object " << c.object;
    }
}

TEST(Formulas, KeplerSolverConvergesAtHighEccentricity) {
    const double eccentricities[] = {0.0, 0.2, 0.38, 0.9, 0.99, 0.999};
    for (double e : eccentricities) {
        for (int i = -40; i <= 40; i++) {
            double m = i * 0.157;  // -2 pi .. 2 pi
            double ea = solve_kepler(m, e);
            double residual = std::remainder(ea - e * std::sin(ea) - m, 2.0 * M_PI);
            EXPECT_NEAR(residual, 0.0, 1e-12) << "e " << e << " M " << m;
        }
    }
    // e = 0.9, M = 0.1 gives E = 0.630844; five fixed-point steps
    // E = M + e sin E from E = M would still be at 0.4505.
    EXPECT_NEAR(solve_kepler(0.1, 0.9), 0.6308435, 1e-7);
}

TEST(Formulas, HighlyEccentricOrbitKeepsItsDistances) {
    // A long-period comet: perihelion 0.586 AU, aphelion 35 AU.
    reset_case();
    OrbitalElements comet;
    comet.semi_major_axis = 17.834;
    comet.eccentricity = {0.967, 0.0, 0.0};
    comet.perihelion = {111.33, 0.0, 0.0};
    comet.node = {58.42, 0.0, 0.0};
    comet.inclination = {162.26, 0.0, 0.0};
    const double degrees_per_century = 36525.0 * 0.01720209 * DEGREES_PER_RADIAN / std::pow(17.834, 1.5);
    comet.mean_anomaly = {0.0, degrees_per_century, 0.0};
    ASSERT_EQ(set_orbital_elements(options.orbital_elements, OBJ_CHIRON, comet), 1);
    const double mean_anomalies[] = {0.0, 0.05, 0.5, 2.0, 180.0, 300.0, 359.5};
    for (double m : mean_anomalies) {
        double t = m / degrees_per_century;
        HeliocentricState s;
        ASSERT_EQ(heliocentric_by_formula(options.orbital_elements, OBJ_CHIRON, t, &s), 1);
        double ea = solve_kepler(m * RADIANS_PER_DEGREE, 0.967);
        double r = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
        EXPECT_NEAR(r, 17.834 * (1.0 - 0.967 * std::cos(ea)), 1e-9) << "M " << m;
        // Energy: v^2 = k^2 (2 / r - 1 / a), k the Gaussian constant.
        double v2 = s.vx * s.vx + s.vy * s.vy + s.vz * s.vz;
        EXPECT_NEAR(v2 / (0.01720209 * 0.01720209 * (2.0 / r - 1.0 / 17.834)), 1.0, 1e-9)
            << "M " << m;
    }
}

TEST(Formulas, PlanetCentredChartPutsTheCentreAtTheOrigin) {
    const double jd = 2451544.45833;
    cast_formulas(jd, 0);
    const double mars_x = cast.positions.space_x[5], mars_y = cast.positions.space_y[5],
                 mars_z = cast.positions.space_z[5];
    cast_formulas(jd, 5);
    EXPECT_EQ(cast.positions.space_x[5], 0.0);
    EXPECT_EQ(cast.positions.space_y[5], 0.0);
    EXPECT_EQ(cast.positions.space_z[5], 0.0);
    // The Earth seen from Mars is the geocentric Mars reversed, with no
    // light-time correction.
    EXPECT_NEAR(cast.positions.space_x[OBJ_EARTH], -mars_x, 1e-12);
    EXPECT_NEAR(cast.positions.space_y[OBJ_EARTH], -mars_y, 1e-12);
    EXPECT_NEAR(cast.positions.space_z[OBJ_EARTH], -mars_z, 1e-12);
    double expected = std::atan2(-mars_y, -mars_x) * DEGREES_PER_RADIAN;
    EXPECT_NEAR(arc(cast.positions.longitude[OBJ_EARTH], expected), 0.0, 1e-9);
    EXPECT_NEAR(cast.positions.latitude[OBJ_EARTH],
                std::atan2(-mars_z, std::hypot(mars_x, mars_y)) * DEGREES_PER_RADIAN, 1e-9);
    // Casting again gives the same coordinates: nothing accumulates.
    std::array<double, CORE_OBJECT_COUNT> x = cast.positions.space_x;
    options.center_object = 5;
    run_pass();
    EXPECT_EQ(cast.positions.space_x, x);
    EXPECT_EQ(cast.positions.space_x[OBJ_NODE], 0.0);
}

TEST(Formulas, RestrictionsSkipObjectsButNeverTheSun) {
    reset_case();
    cast.state.centuries = 1.0;  // 2000 January 0.5
    cast.positions.longitude.fill(123.0);
    options.restrict[OBJ_SUN] = 1;
    options.restrict[3] = 1;
    options.restrict[OBJ_MOON] = options.restrict[OBJ_NODE] = options.restrict[OBJ_LILITH] = options.restrict[OBJ_FORTUNE] = 1;
    run_pass();
    EXPECT_NEAR(cast.positions.longitude[OBJ_SUN], 280.372, 0.01);
    EXPECT_NEAR(cast.positions.longitude[OBJ_EARTH], 100.378, 0.015);  // heliocentric, geometric
    EXPECT_EQ(cast.positions.longitude[3], 123.0);
    EXPECT_EQ(cast.positions.space_x[3], 0.0);
    EXPECT_EQ(cast.positions.longitude[OBJ_MOON], 123.0);
    EXPECT_EQ(cast.positions.longitude[OBJ_NODE], 123.0);
    // Without uranians their entries stay as the cast left them.
    for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++)
        EXPECT_EQ(cast.positions.longitude[k], 123.0) << k;

    // The Node alone is enough to compute the Moon.
    options.restrict[OBJ_NODE] = 0;
    run_pass();
    EXPECT_NEAR(cast.positions.longitude[OBJ_MOON], 223.319, 0.06);
    EXPECT_NEAR(cast.positions.longitude[OBJ_NODE], 125.045, 0.003);
}

TEST(Formulas, ZodiacOffsetShiftsEveryLongitude) {
    cast_formulas(2441275.2924, 0);
    ChartPositions tropical = cast.positions;
    reset_case();
    cast.state.centuries = centuries_of(2441275.2924);
    cast.state.zodiac_offset_total = -24.0;
    run_pass();
    for (int k : {1, 2, 3, 6, 10, 15, 16}) {
        EXPECT_NEAR(arc(cast.positions.longitude[k], tropical.longitude[k]), -24.0, 1e-9) << k;
        EXPECT_NEAR(cast.positions.latitude[k], tropical.latitude[k], 1e-12) << k;
    }
}

TEST(Formulas, RelativeVelocities) {
    const double jd = 2459107.5;  // Mars retrograde
    reset_case();
    options.velocity_relative = 1;
    options.center_object = OBJ_SUN;
    cast.state.centuries = centuries_of(jd);
    planets_pass();
    for (int k = 0; k < CORE_OBJECT_COUNT; k++)
        EXPECT_EQ(cast.positions.velocity[k], RADIANS_PER_DEGREE) << k;

    options.center_object = OBJ_EARTH;
    planets_pass();
    // The Sun's apparent motion is the Earth's own: a ratio of exactly 1.
    EXPECT_NEAR(cast.positions.velocity[OBJ_SUN], RADIANS_PER_DEGREE, 1e-12);
    EXPECT_LT(cast.positions.velocity[5], 0.0);
}

TEST(Formulas, CircularOrbitsMoveAtTheMeanMotion) {
    for (double t : {-3.0, 0.0, 0.4, 2.5}) {
        for (int k = OBJ_URANIAN_FIRST; k <= OBJ_URANIAN_LAST; k++) {
            HeliocentricState s;
            ASSERT_EQ(heliocentric_by_formula(options.orbital_elements, k, t, &s), 1);
            double a = DEFAULT_ORBITAL_ELEMENTS[k - 19].semi_major_axis;
            EXPECT_NEAR(s.velocity, 0.01720209 / std::pow(a, 1.5), 1e-15) << k;
            EXPECT_NEAR(std::hypot(s.x, s.y), a, 1e-9) << k;
            EXPECT_EQ(s.z, 0.0);
        }
    }
}

TEST(Formulas, ElementRowsCanBeReplaced) {
    reset_case();
    EXPECT_EQ(orbital_element_row(0), 0);
    EXPECT_EQ(orbital_element_row(1), 0);
    EXPECT_EQ(orbital_element_row(3), 1);
    EXPECT_EQ(orbital_element_row(15), 13);
    EXPECT_EQ(orbital_element_row(33), 14);
    EXPECT_EQ(orbital_element_row(41), 22);
    for (int k : {-1, 2, 16, 32, 42, 115}) EXPECT_EQ(orbital_element_row(k), -1) << k;

    OrbitalElements circle;
    circle.semi_major_axis = 0.5;
    circle.mean_anomaly = {90.0, 0.0, 0.0};
    EXPECT_EQ(set_orbital_elements(options.orbital_elements, OBJ_MOON, circle), 0);
    EXPECT_EQ(set_orbital_elements(options.orbital_elements, OBJ_NODE, circle), 0);
    ASSERT_EQ(set_orbital_elements(options.orbital_elements, 3, circle), 1);
    HeliocentricState s;
    heliocentric_by_formula(options.orbital_elements, 3, 0.7, &s);
    EXPECT_NEAR(s.x, 0.0, 1e-12);
    EXPECT_NEAR(s.y, 0.5, 1e-12);

    // The Earth row drives every geocentric position.
    cast_formulas(2451544.45833, 0);  // resets the table first
    double sun = cast.positions.longitude[OBJ_SUN];
    double mars = cast.positions.longitude[5];
    OrbitalElements earth = DEFAULT_ORBITAL_ELEMENTS[0];
    earth.mean_anomaly[0] += 10.0;
    ASSERT_EQ(set_orbital_elements(options.orbital_elements, OBJ_EARTH, earth), 1);
    cast.state.centuries = centuries_of(2451544.45833);
    run_pass();
    EXPECT_GT(std::fabs(arc(cast.positions.longitude[OBJ_SUN], sun)), 9.0);
    EXPECT_GT(std::fabs(arc(cast.positions.longitude[5], mars)), 1.0);

    // The program's table (the orbital element switch) is put back by a reset.
    ASSERT_EQ(set_orbital_elements(OBJ_EARTH, earth), 1);
    EXPECT_EQ(orbital_elements[0].mean_anomaly, earth.mean_anomaly);
    reset_formulas();
    EXPECT_EQ(orbital_elements[0].mean_anomaly, DEFAULT_ORBITAL_ELEMENTS[0].mean_anomaly);
    EXPECT_EQ(orbital_elements[1].semi_major_axis, 0.3871);
}
