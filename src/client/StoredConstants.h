#pragma once

#include <QByteArray>

// Texts the program carries only in scrambled form; they are decoded when they are needed.
enum class StoredConstant {
    ProgramTitle,
    ProgramVersion,
    Server1Host,
    Server2Host,
    LocalServerHost,
    ServiceDirName,
    ServiceScriptName,
};

// The plain Windows-1254 text of a stored constant.
QByteArray DecodeStoredConstant(StoredConstant which);
