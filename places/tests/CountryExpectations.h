// What the reference lists give for each country, written out independently of the generator's
// input: the shape of its place table, its provinces and the first and last name of its row 0.
#pragma once

struct CountryExpectation {
    int persianPosition;
    int provinces;  // 0 for a country without provinces
    int rows;
    int slots;
    int places;  // places in row 0, before its "ENDIT"
    const char16_t* firstPlace;
    const char16_t* lastPlace;
};

// By country index.
inline constexpr CountryExpectation kCountryExpectations[103] = {
    {12, 0, 1, 15, 14, u"Bagram (Bagrām)", u"Zīāk"},  // 0
    {13, 0, 1, 35, 34, u"Adrar", u"Touggourt"},       // 1
    {1, 24, 1, 3, 1, u"San Fernando del Valle de Catamarca",
     u"San Fernando del Valle de Catamarca"},                                           // 2
    {7, 0, 1, 10, 9, u"Abovyan", u"Yerevan"},                                           // 3
    {10, 11, 1, 3, 1, u"Ashmore and Cartier Islands", u"Ashmore and Cartier Islands"},  // 4
    {4, 0, 1, 21, 20, u"Bad Vöslau", u"Zeltweg"},                                       // 5
    {0, 0, 1, 8, 7, u"Baku", u"Sumgayıt"},                                              // 6
    {23, 0, 1, 5, 4, u"Al Jufayr", u"Sitrah"},                                          // 7
    {29, 0, 1, 10, 9, u"Chittagong", u"Tongi"},                                         // 8
    {26, 0, 1, 13, 12, u"Babruysk", u"Zhlobin"},                                        // 9
    {27, 0, 1, 40, 38, u"Aarschot", u"Zaventem"},                                       // 10
    {30, 0, 1, 13, 12, u"Abomey", u"Tanguiéta"},                                        // 11
    {31, 0, 1, 4, 3, u"Paro", u"Thimphu"},                                              // 12
    {32, 0, 1, 7, 6, u"Banja Luka", u"Tuzla"},                                          // 13
    {24, 27, 1, 20, 3, u"Cruzeiro Do Sul", u"Tarauacá"},                                // 14
    {25, 0, 1, 7, 6, u"Bandar Seri Begawan", u"Tanjong Salirong"},                      // 15
    {28, 0, 1, 18, 17, u"Burgas", u"Yambol"},                                           // 16
    {72, 0, 1, 21, 20, u"Abong Mbang", u"Yoko"},                                        // 17
    {73, 13, 11, 7, 5, u"Borden–Carleton", u"Tignish"},                                 // 18
    {46, 0, 1, 10, 9, u"Abéché", u"Sarh"},                                              // 19
    {59, 0, 1, 34, 33, u"Alejandro Selkirk Island", u"Viña del Mar"},                   // 20
    {47, 31, 1, 4, 2, u"Hefei", u"Huainan"},                                            // 21
    {76, 0, 1, 43, 42, u"Apartadó", u"Villavicencio"},                                  // 22
    {75, 0, 1, 13, 12, u"Dubrovnik", u"Zagreb"},                                        // 23
    {78, 0, 1, 39, 38, u"Antilla", u"Varadero"},                                        // 24
    {68, 0, 1, 6, 5, u"Famagusta", u"Nicosia"},                                         // 25
    {45, 0, 1, 16, 15, u"Brno", u"Zlín"},                                               // 26
    {48, 0, 1, 27, 26, u"Aalborg (Ålborg)", u"Vrå"},                                    // 27
    {87, 0, 1, 22, 21, u"Al ‘Arīsh (El–‘Arîsh)", u"Tanta"},                             // 28
    {11, 0, 1, 5, 4, u"Loksa", u"Tartu"},                                               // 29
    {5, 0, 1, 22, 21, u"Addis Ababa", u"Mena"},                                         // 30
    {66, 0, 1, 7, 6, u"Conway Reef (Ceva–I–Ra [Theva–i–Ra])", u"Suva"},                 // 31
    {65, 5, 1, 10, 8, u"Iisalmi (Idensalmi)", u"Varkaus"},                              // 32
    {64, 22, 1, 5, 3, u"Colmar", u"Strasbourg"},                                        // 33
    {81, 0, 1, 9, 8, u"Batumi (Bat’umi)", u"Tskhinvali"},                               // 34
    {3, 16, 1, 3, 1, u"Berlin", u"Berlin"},                                             // 35
    {63, 0, 1, 21, 20, u"Accra", u"Wenchi"},                                            // 36
    {102, 14, 1, 3, 1, u"Thessaloniki", u"Thessaloniki"},                               // 37
    {95, 0, 1, 15, 14, u"Cap–Haïtien", u"Vieux Bourg de Jérémie"},                      // 38
    {98, 0, 1, 4, 3, u"Hong Kong", u"Tsuen Wan"},                                       // 39
    {22, 0, 1, 9, 8, u"Akureyri", u"Vestmannaeyjar Island"},                            // 40
    {97, 35, 1, 3, 2, u"Car Nicobar", u"Port Blair, South Andaman Island"},             // 41
    {15, 7, 1, 10, 8, u"Amahai", u"Ternate"},                                           // 42
    {44, 31, 1, 10, 6, u"Eshtehard", u"Taleqan"},                                       // 43
    {60, 0, 1, 17, 16, u"Al ‘Amārah", u"Tikrit"},                                       // 44
    {21, 0, 1, 7, 6, u"Cork", u"Limerick"},                                             // 45
    {20, 20, 1, 3, 1, u"Aosta", u"Aosta"},                                              // 46
    {43, 0, 1, 3, 2, u"Kingston", u"Montego Bay"},                                      // 47
    {52, 0, 1, 150, 149, u"Aguni", u"Zama"},                                            // 48
    {6, 0, 1, 10, 9, u"Al ‘Aqabah", u"Mahaţţat al Jufūr"},                              // 49
    {70, 0, 1, 31, 30, u"Aktobe (Aktiubinsk)", u"Zhayrem (Zhairem)"},                   // 50
    {77, 0, 1, 28, 27, u"Eldoret", u"Voi"},                                             // 51
    {79, 0, 1, 7, 6, u"Al Jahra", u"Kuwait City (Al–Kuwait)"},                          // 52
    {69, 0, 1, 10, 8, u"Bishkek (Frunze)", u"Tokmok"},                                  // 53
    {82, 0, 1, 12, 10, u"Al Hirmil", u"Zahlah"},                                        // 54
    {84, 0, 1, 12, 10, u"Al Jawf", u"Tripoli"},                                         // 55
    {88, 0, 1, 3, 2, u"Ohrid", u"Skopje"},                                              // 56
    {85, 0, 1, 33, 31, u"Alor Setar", u"Tawau"},                                        // 57
    {89, 0, 1, 85, 84, u"Acapulco", u"Zapopan"},                                        // 58
    {86, 0, 1, 24, 23, u"Agadir", u"Tiznit"},                                           // 59
    {90, 0, 1, 22, 21, u"Bhamo", u"Yangon"},                                            // 60
    {91, 0, 1, 10, 9, u"Birātnagar", u"Tāplejung"},                                     // 61
    {96, 0, 1, 23, 22, u"Amersfoort", u"Vlissingen"},                                   // 62
    {94, 0, 1, 28, 27, u"Antipodes Islands", u"Wellington"},                            // 63
    {93, 0, 1, 19, 18, u"Abuja", u"Zaria"},                                             // 64
    {80, 0, 1, 3, 2, u"Kimch’aek", u"Pyongyang"},                                       // 65
    {92, 0, 1, 56, 55, u"Alesund (Ålesund)", u"Voss"},                                  // 66
    {62, 0, 1, 30, 29, u"Ādam", u"Thamarīt"},                                           // 67
    {34, 0, 1, 23, 22, u"Dera Ismāīl Khān", u"Sukkur"},                                 // 68
    {33, 0, 1, 19, 18, u"Asunción", u"Villeta"},                                        // 69
    {67, 0, 1, 70, 69, u"Alabat, Alabat Island", u"Zamboanga City"},                    // 70
    {83, 0, 1, 46, 45, u"Białogard", u"Zielona Góra"},                                  // 71
    {35, 0, 1, 18, 17, u"Beja", u"Vila Real"},                                          // 72
    {71, 0, 1, 2, 1, u"Doha", u"Doha"},                                                 // 73
    {50, 0, 1, 18, 17, u"Arad", u"Tulcea"},                                             // 74
    {49, 83, 1, 3, 2, u"Giaginskaya", u"Maykop"},                                       // 75
    {61, 0, 1, 25, 24, u"Abhā", u"Yanbu‘ al Bahr (Yenbo)"},                             // 76
    {54, 0, 1, 3, 2, u"Jurong", u"Singapore"},                                          // 77
    {2, 9, 1, 6, 4, u"Bethlehem", u"Welkom"},                                           // 78
    {74, 0, 1, 49, 48, u"Andong", u"Yongin"},                                           // 79
    {9, 19, 1, 3, 1, u"Oviedo", u"Oviedo"},                                             // 80
    {53, 0, 1, 32, 31, u"Anuradhapura", u"Trincomalee"},                                // 81
    {55, 0, 1, 21, 20, u"Al Fāshir (El Fāsher)", u"Wadi Halfa (Wādi Halfā’)"},          // 82
    {58, 0, 1, 48, 47, u"Ange (Ånge)", u"Visby"},                                       // 83
    {57, 0, 1, 22, 21, u"Aarau", u"Zürich"},                                            // 84
    {56, 0, 1, 15, 14, u"Al Lādhiqīyah (Latakia)", u"Tartus (Ţarţūs)"},                 // 85
    {38, 0, 1, 26, 25, u"Chang–hua", u"Taoyuan City"},                                  // 86
    {36, 0, 1, 8, 7, u"Dushanbe", u"Shaartuz"},                                         // 87
    {37, 0, 1, 57, 56, u"Ayutthaya[พระนครศรีอยุธยา]", u"Uttaradit"},                      // 88
    {41, 0, 1, 12, 11, u"Chaguaramas", u"Vista Bella"},                                 // 89
    {42, 0, 1, 17, 16, u"Al Munastīr (Monastir)", u"Tunis"},                            // 90
    {40, 0, 1, 55, 50, u"Adana", u"Zonguldak"},                                         // 91
    {39, 0, 1, 13, 12, u"Ashgabat (Ashkhabad)", u"Türkmenbaşy (Krasnovodsk])"},         // 92
    {18, 0, 1, 30, 27, u"Boryspil (Borispol)", u"Zhytomyr (Zhitomir)"},                 // 93
    {14, 0, 1, 9, 8, u"Abu Dhabi", u"Sharjah"},                                         // 94
    {16, 4, 1, 5, 3, u"Bangor", u"Londonderry"},                                        // 95
    {19, 51, 1, 25, 23, u"Andalusia", u"Tuscaloosa"},                                   // 96
    {17, 0, 1, 17, 16, u"Artigas", u"Treinta Y Tres"},                                  // 97
    {8, 0, 1, 13, 12, u"Andijon (Andizhan)", u"Urgench"},                               // 98
    {99, 0, 1, 74, 47, u"Acarigua", u"Valle De La Pascua"},                             // 99
    {100, 0, 1, 13, 12, u"Buôn Mê Thuột", u"Vinh"},                                     // 100
    {101, 0, 1, 10, 9, u"Aden", u"Ta’izz (Taiz)"},                                      // 101
    {51, 0, 1, 13, 12, u"Beitbridge", u"Masvingo"},                                     // 102
};
