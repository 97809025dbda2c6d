// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notes/NoteRows.h"

// The notebook as XML, for paths ending in ".xml". The document:
//
//   <notebook version="1">
//     <column name="日期時間" type="datetime"/>   type: datetime, text or other
//     <column name="標題" type="text"/>
//     <row>                                       one element per column, in order
//       <datetime v="2026-12-24T09:30:00.000"/>   local time, milliseconds; a day
//                                                 count it cannot hold exactly
//                                                 is written as <real>
//       <text v="..."/>                           CR, LF and TAB kept as &#13; &#10; &#9;
//       <text encoding="utf-16le-base64" v="..."/> a text XML cannot carry as such
//       <integer v="42"/> <real v="0.5"/> <blob v="base64"/> <null/>
//     </row>
//   </notebook>
//
// Values sit in attributes because XML turns a CR LF in element text into a
// lone LF. The file is replaced whole, through a temporary file.
namespace NoteXml {

// Fails with AppError when the file is missing or is not such a document.
NoteRows read(const QString& path);
// Writes what read() reads back as the same cells, bit for bit. Fails with
// AppError; the file is then unchanged.
void write(const QString& path, const NoteRows& rows);

} // namespace NoteXml
