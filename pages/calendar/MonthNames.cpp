#include "pages/calendar/MonthNames.h"

// "Sptember" is the program's own spelling.
const CString GregorianMonthNames[12] = {
    CString("January"),  CString("February"), CString("March"),    CString("April"),
    CString("May"),      CString("June"),     CString("July"),     CString("August"),
    CString("Sptember"), CString("October"),  CString("November"), CString("December")};
const CString SolarMonthNames[12] = {
    CString("Farvardin"), CString("Ordibehesht"), CString("Khordad"), CString("Tir"),
    CString("Mordad"),    CString("Shahrivar"),   CString("Mehr"),    CString("Aban"),
    CString("Azar"),      CString("Day"),         CString("Bahman"),  CString("Esfand")};
const CString LunarMonthNames[12] = {
    CString("Moharam"),       CString("Safar"),        CString("Rabiolaval"), CString("Rabiosani"),
    CString("Djamadiolaval"), CString("Djamadiosani"), CString("Radjab"),     CString("Shaaban"),
    CString("Ramazan"),       CString("Shaval"),       CString("Zighaade"),   CString("Zihadje")};

const WCHAR GregorianMonthNamesFa[12][kMonthNameSlot] = {
    u"ژانویه", u"فوریه", u"مارس",    u"آوریل", u"می",     u"ژوئن",
    u"ژوییه",  u"آگوست", u"سپتامبر", u"اکتبر", u"نوامبر", u"دسامبر"};
const WCHAR SolarMonthNamesFa[12][kMonthNameSlot] = {
    u"فروردین  ",  u"اردیبهشت",    u"خرداد     ",  u"تیر        ", u"مرداد     ", u"شهریور  ",
    u"مهر       ", u"آبان       ", u"آذر        ", u"دی        ",  u"بهمن      ", u"اسفند      "};
const WCHAR LunarMonthNamesFa[12][kMonthNameSlot] = {
    u"محرم", u"سفر",   u"ربیع الاول", u"ربیع الثانی", u"جمادی الاولی", u"جمادی الثانیه",
    u"رجب",  u"شعبان", u"رمضان",      u"شوال",        u"ذیقعده",       u"ذی الحجه"};
