#include "platform/gps/NmeaParser.h"

#include <gtest/gtest.h>

#include "platform/gps/tests/Nmea.h"

using tavim::gps::GpsObservation;
using tavim::gps::NmeaReader;
using tavim::gps::ParseNmeaSentence;
using tavim::testing::Nmea;

TEST(NmeaParser, ReadsTheSentencesOfAFix) {
    const auto rmc = ParseNmeaSentence(
        Nmea("GPRMC,080001.25,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,4.9,W,A"));
    ASSERT_TRUE(rmc);
    EXPECT_EQ(rmc->time->hour, 8);
    EXPECT_EQ(rmc->time->second, 1);
    EXPECT_EQ(rmc->time->millisecond, 250);
    EXPECT_EQ(rmc->date->year, 2010);
    EXPECT_EQ(rmc->date->month, 6);
    EXPECT_NEAR(*rmc->latitude, 35.0 + 41.1493 / 60.0, 1e-12);
    EXPECT_NEAR(*rmc->longitude, 51.0 + 23.3012 / 60.0, 1e-12);
    EXPECT_DOUBLE_EQ(*rmc->speedKnots, 10.5);
    EXPECT_DOUBLE_EQ(*rmc->headingDegrees, 45.0);
    EXPECT_DOUBLE_EQ(*rmc->magneticVariation, -4.9);
    EXPECT_EQ(rmc->fixQuality, 1);

    const auto gga =
        ParseNmeaSentence(Nmea("GNGGA,235959,3352.000,S,15112.000,W,2,09,0.9,45.5,M,-20.0,M,,"));
    ASSERT_TRUE(gga);
    EXPECT_DOUBLE_EQ(*gga->latitude, -(33.0 + 52.0 / 60.0));
    EXPECT_DOUBLE_EQ(*gga->longitude, -(151.0 + 12.0 / 60.0));
    EXPECT_EQ(gga->fixQuality, 2);
    EXPECT_EQ(gga->satellitesUsed, 9);
    EXPECT_DOUBLE_EQ(*gga->altitudeSeaLevel, 45.5);
    EXPECT_DOUBLE_EQ(*gga->altitudeEllipsoid, 25.5);

    const auto gsa = ParseNmeaSentence(Nmea("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"));
    ASSERT_TRUE(gsa);
    EXPECT_EQ(gsa->fixType, 2);
    EXPECT_EQ(*gsa->usedPrns, (std::vector<int>{4, 5, 9, 12, 24}));
    EXPECT_DOUBLE_EQ(*gsa->pdop, 2.5);

    const auto vtg = ParseNmeaSentence(Nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A"));
    ASSERT_TRUE(vtg);
    EXPECT_DOUBLE_EQ(*vtg->headingDegrees, 54.7);
    EXPECT_DOUBLE_EQ(*vtg->speedKnots, 5.5);
}

TEST(NmeaParser, AReportWithoutAFixCarriesNoPosition) {
    const std::string cases[] = {
        Nmea("GPRMC,080001,V,3541.1493,N,05123.3012,E,10.5,45.0,210610,,"),
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,,,N"),
        Nmea("GPGGA,080001,3541.1493,N,05123.3012,E,0,00,,,M,,M,,"),
        Nmea("GPGGA,080001,3541.1493,N,05123.3012,E,6,05,1.0,10,M,,M,,"),
        Nmea("GPGGA,080001,,,,,0,00,99.99,,,,,,"),
    };
    for (const auto& line : cases) {
        const auto o = ParseNmeaSentence(line);
        ASSERT_TRUE(o) << line;
        EXPECT_FALSE(o->CarriesPosition()) << line;
        EXPECT_EQ(o->fixQuality, 0) << line;
        EXPECT_FALSE(o->speedKnots) << line;
        EXPECT_TRUE(o->time) << line;
    }
}

TEST(NmeaParser, BrokenInputIsRefusedWhole) {
    const std::string good = Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,,");
    std::string badChecksum = good;
    badChecksum[good.find('*') + 1] = badChecksum[good.find('*') + 1] == '0' ? '1' : '0';
    std::string flippedDigit = good;
    flippedDigit[20] = '9';  // a changed digit, the old checksum
    const std::string cases[] = {
        badChecksum,
        flippedDigit,
        "$GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,,",  // no checksum
        good.substr(0, 30),                                             // cut
        good.substr(0, good.size() - 4),                                // cut in the checksum
        "",
        "$",
        "$*00",
        "\x01\x02\xff garbage \x7f",
        Nmea("GPRMC,080001,A,9141.1493,N,05123.3012,E,10.5,45.0,210610,,"),   // latitude 91
        Nmea("GPRMC,080001,A,3560.0000,N,05123.3012,E,10.5,45.0,210610,,"),   // 60 minutes
        Nmea("GPRMC,080001,A,3541.1493,N,18123.3012,E,10.5,45.0,210610,,"),   // longitude 181
        Nmea("GPRMC,080001,A,3541.1493,X,05123.3012,E,10.5,45.0,210610,,"),   // hemisphere
        Nmea("GPRMC,080001,A,3541.1493,N,,E,10.5,45.0,210610,,"),             // half a position
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,99999,45.0,210610,,"),  // speed
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,-3,45.0,210610,,"),
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,nan,45.0,210610,,"),
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,1e3,45.0,210610,,"),
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,361,210610,,"),   // heading
        Nmea("GPRMC,250001,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,,"),  // hour 25
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,300210,,"),  // 30 February
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,290210,,"),  // 29 Feb 2010
        Nmea("GPRMC,080001,Q,3541.1493,N,05123.3012,E,10.5,45.0,210610,,"),  // status
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,210610"),    // fields short
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,,,A,V,X,Y"),
        Nmea("GPGGA,080001,3541.1493,N,05123.3012,E,9,08,1.0,10,M,0,M,,"),  // quality 9
        Nmea("GPGGA,080001,3541.1493,N,05123.3012,E,1,08,0,10,M,0,M,,"),    // dop 0
        Nmea("GPGGA,080001,3541.1493,N,05123.3012,E,1,08,1.0,999999,M,0,M,,"),
        Nmea("GPGSA,A,4,04,05,,,,,,,,,,,2.5,1.3,2.1"),
        Nmea("GPGSV,2,3,08,01,40,083,46"),
        Nmea("GPGSV,1,1,08,01,91,083,46"),
        Nmea("GPXYZ,1,2,3"),
        Nmea("GPRMC,08:00:01,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,,"),
    };
    for (const auto& line : cases) {
        EXPECT_FALSE(ParseNmeaSentence(line)) << line;
    }
}

TEST(NmeaReader, LinesFromAStreamInAnyChunks) {
    const std::string stream =
        std::string("\x00\x13garbage\r\n", 11) +
        Nmea("GPGGA,080001,3541.1493,N,05123.3012,E,1,08,1.0,10,M,0,M,,") +
        "$GPRMC,0800" +  // a line cut short, then the next one on the same line
        Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.5,45.0,210610,,") + std::string(500, 'x') +
        "\n" + Nmea("GPGSV,2,1,05,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45") +
        Nmea("GPGSV,2,2,05,15,10,100,") + Nmea("GPGSV,2,2,05,99,10,100,");  // a part out of turn
    for (std::size_t chunk : {1u, 3u, 64u, 4096u}) {
        NmeaReader reader;
        std::vector<GpsObservation> seen;
        for (std::size_t at = 0; at < stream.size(); at += chunk) {
            for (auto& o : reader.Feed(std::string_view(stream).substr(at, chunk))) {
                seen.push_back(std::move(o));
            }
        }
        ASSERT_EQ(seen.size(), 3u) << chunk;
        EXPECT_EQ(seen[0].satellitesUsed, 8);
        EXPECT_DOUBLE_EQ(*seen[1].speedKnots, 10.5);
        ASSERT_TRUE(seen[2].inView);
        ASSERT_EQ(seen[2].inView->size(), 5u);
        EXPECT_EQ((*seen[2].inView)[4].prn, 15);
        EXPECT_FALSE((*seen[2].inView)[4].snr);
        EXPECT_EQ(seen[2].satellitesInView, 5);
        EXPECT_EQ(reader.Refused(), 2);  // the garbage and the overlong line
    }
}
