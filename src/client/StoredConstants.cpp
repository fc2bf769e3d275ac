/*
 * Maps each StoredConstant to a fixed digit string in the Scrambler format and returns its
 * unscrambled text, decoding anew on every call.
 */
#include "StoredConstants.h"

#include "Scrambler.h"

namespace {

// The texts are kept only in their scrambled form.
const char *scrambled(StoredConstant which)
{
    switch (which) {
    case StoredConstant::ProgramTitle:
        return "436744241542960410264147642312421284222041526422753708";
    case StoredConstant::ProgramVersion:
        return "4402643024413804273641242";
    case StoredConstant::Server1Host:
        return "359443276326042964421784265233364216042450414954177635943820412963656363738883650"
               "323631623164";
    case StoredConstant::Server2Host:
        return "359443276326042964421784265242928421604245041495417763594382041296365636373888365"
               "0323631623164";
    case StoredConstant::LocalServerHost:
        return "4118838404242042812397241955364034053504";
    case StoredConstant::ServiceDirName:
        return "4385042415429604102641476345941312372041638422753324";
    case StoredConstant::ServiceScriptName:
        return "3594384039604321142808";
    }
    // A value outside the listed cases gets the empty string, which unscrambles to an empty
    // result.
    return "";
}

} // namespace

QByteArray DecodeStoredConstant(StoredConstant which)
{
    // No ok flag is passed, so a malformed string would also give an empty result without notice.
    return UnscrambleText(QByteArray(scrambled(which)));
}
