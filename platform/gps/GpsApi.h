// The device's GPS intermediate driver: a position record and a device-state record, refreshed by
// the driver, which signals an event for each new position and each change of the device state.
// The source is the device's setting: the gpsd daemon, an NMEA log replayed at its own pace, or
// none. Everything reported came from the source's stream: a field the stream did not carry, or
// carried longer ago than the maximum age asked for, is zero with its valid bit clear.
#pragma once

#include "platform/base/LastError.h"
#include "platform/base/WinTypes.h"
#include "platform/system/SystemTime.h"

inline constexpr int GPS_MAX_SATELLITES = 12;
inline constexpr DWORD GPS_VERSION_1 = 1;
inline constexpr DWORD GPS_VERSION_CURRENT = GPS_VERSION_1;

// dwValidFields of GPS_POSITION.
inline constexpr DWORD GPS_VALID_UTC_TIME = 0x00000001;
inline constexpr DWORD GPS_VALID_LATITUDE = 0x00000002;
inline constexpr DWORD GPS_VALID_LONGITUDE = 0x00000004;
inline constexpr DWORD GPS_VALID_SPEED = 0x00000008;
inline constexpr DWORD GPS_VALID_HEADING = 0x00000010;
inline constexpr DWORD GPS_VALID_MAGNETIC_VARIATION = 0x00000020;
inline constexpr DWORD GPS_VALID_ALTITUDE_WRT_SEA_LEVEL = 0x00000040;
inline constexpr DWORD GPS_VALID_ALTITUDE_WRT_ELLIPSOID = 0x00000080;
inline constexpr DWORD GPS_VALID_POSITION_DILUTION_OF_PRECISION = 0x00000100;
inline constexpr DWORD GPS_VALID_HORIZONTAL_DILUTION_OF_PRECISION = 0x00000200;
inline constexpr DWORD GPS_VALID_VERTICAL_DILUTION_OF_PRECISION = 0x00000400;
inline constexpr DWORD GPS_VALID_SATELLITE_COUNT = 0x00000800;
inline constexpr DWORD GPS_VALID_SATELLITES_USED_PRNS = 0x00001000;
inline constexpr DWORD GPS_VALID_SATELLITES_IN_VIEW = 0x00002000;
inline constexpr DWORD GPS_VALID_SATELLITES_IN_VIEW_PRNS = 0x00004000;
inline constexpr DWORD GPS_VALID_SATELLITES_IN_VIEW_ELEVATION = 0x00008000;
inline constexpr DWORD GPS_VALID_SATELLITES_IN_VIEW_AZIMUTH = 0x00010000;
inline constexpr DWORD GPS_VALID_SATELLITES_IN_VIEW_SIGNAL_TO_NOISE_RATIO = 0x00020000;

enum GPS_FIX_QUALITY { GPS_FIX_QUALITY_UNKNOWN = 0, GPS_FIX_QUALITY_GPS, GPS_FIX_QUALITY_DGPS };
enum GPS_FIX_TYPE { GPS_FIX_UNKNOWN = 0, GPS_FIX_2D, GPS_FIX_3D };
enum GPS_FIX_SELECTION {
    GPS_FIX_SELECTION_UNKNOWN = 0,
    GPS_FIX_SELECTION_AUTO,
    GPS_FIX_SELECTION_MANUAL
};

struct GPS_POSITION {
    DWORD dwVersion;  // GPS_VERSION_1, set by the caller
    DWORD dwSize;     // sizeof(GPS_POSITION), 344, set by the caller
    DWORD dwValidFields;
    DWORD dwFlags;
    SYSTEMTIME stUTCTime;
    double dblLatitude;            // degrees, north positive
    double dblLongitude;           // degrees, east positive
    float flSpeed;                 // knots over ground
    float flHeading;               // degrees clockwise from true north
    double dblMagneticVariation;   // degrees, east positive
    float flAltitudeWRTSeaLevel;   // metres
    float flAltitudeWRTEllipsoid;  // metres
    GPS_FIX_QUALITY FixQuality;
    GPS_FIX_TYPE FixType;
    GPS_FIX_SELECTION SelectionType;
    float flPositionDilutionOfPrecision;
    float flHorizontalDilutionOfPrecision;
    float flVerticalDilutionOfPrecision;
    DWORD dwSatelliteCount;  // satellites used for the fix
    DWORD rgdwSatellitesUsedPRNs[GPS_MAX_SATELLITES];
    DWORD dwSatellitesInView;
    DWORD rgdwSatellitesInViewPRNs[GPS_MAX_SATELLITES];
    DWORD rgdwSatellitesInViewElevation[GPS_MAX_SATELLITES];           // degrees
    DWORD rgdwSatellitesInViewAzimuth[GPS_MAX_SATELLITES];             // degrees
    DWORD rgdwSatellitesInViewSignalToNoiseRatio[GPS_MAX_SATELLITES];  // dB
};
static_assert(sizeof(GPS_POSITION) == 344);

inline constexpr DWORD SERVICE_STATE_OFF = 0;
inline constexpr DWORD SERVICE_STATE_ON = 1;
inline constexpr DWORD SERVICE_STATE_STARTING_UP = 2;
inline constexpr DWORD SERVICE_STATE_SHUTTING_DOWN = 3;
inline constexpr DWORD SERVICE_STATE_UNKNOWN = 0xFFFFFFFFu;

struct GPS_DEVICE {
    DWORD dwVersion;              // GPS_VERSION_1, set by the caller
    DWORD dwSize;                 // sizeof(GPS_DEVICE), 216, set by the caller
    DWORD dwServiceState;         // the driver: on while a device is open
    DWORD dwDeviceState;          // the source: on while it delivers, starting up while it connects
    FILETIME ftLastDataReceived;  // device clock
    WCHAR szGPSDriverPrefix[16];
    WCHAR szGPSMultiplexPrefix[16];
    WCHAR szGPSFriendlyName[64];  // the source, such as "gpsd 127.0.0.1:2947"
};
static_assert(sizeof(GPS_DEVICE) == 216);

// Opens the device's GPS source. Either event may be null; deviceName must be null and flags 0.
// Null, with the last error set, when the device has no source (ERROR_DEV_NOT_EXIST: "none", or
// gpsd by default and it does not answer), the NMEA log cannot be read (ERROR_FILE_NOT_FOUND),
// or an argument is wrong (ERROR_INVALID_PARAMETER).
HANDLE GPSOpenDevice(HANDLE newLocationData, HANDLE deviceStateChange, const WCHAR* deviceName,
                     DWORD flags);

// Fills the record with the newest data not older than maximumAgeMs. ERROR_SUCCESS; ERROR_NO_DATA
// when no position of that age has come (the record then is zero apart from its header);
// ERROR_INVALID_HANDLE; ERROR_INVALID_PARAMETER for a record of another version or size.
DWORD GPSGetPosition(HANDLE device, GPS_POSITION* position, DWORD maximumAgeMs, DWORD flags);

// The state of the most recently opened device that is still open (service off when none).
DWORD GPSGetDeviceState(GPS_DEVICE* device);

// Stops the source; the handle is closed whatever happens. ERROR_SUCCESS or ERROR_INVALID_HANDLE.
DWORD GPSCloseDevice(HANDLE device);
