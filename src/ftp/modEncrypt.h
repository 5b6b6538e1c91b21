#pragma once
// The stored forms of an FTP password. The only form written is the protected one: a marker
// then the Base64 text of the password sealed for this user (platform/FtpSecrets). Account
// files of the older kind hold the plain Base64 form, which is still read.
#include <QString>

namespace modEncrypt {

// The character that starts a protected form; it is no Base64 character.
constexpr char16_t kProtectedMarker = u'~';

// RFC 4648 Base64 of the text's single-byte characters (Windows-1252; UTF-8 for a text that
// code page cannot hold), one line, "=" completed.
QString Base64Encode(const QString& text);
// The text a Base64 text encodes. Blanks, CR and LF are ignored; anything else outside the
// alphabet, a length not a multiple of four, or "=" in a group's first two places gives "".
QString Base64Decode(const QString& text);

// "" for an empty password, and when the password cannot be protected (no key); error then
// names the key file and what is wrong with it.
QString EncodePassword(const QString& password, QString* error = nullptr);
// The plain password of either stored form; "" when a protected form cannot be opened. error
// then names the key file and what is wrong with it, when the key is at fault.
QString DecodePassword(const QString& stored, QString* error = nullptr);
// True when a stored field is in the protected form.
bool IsProtected(const QString& stored);

} // namespace modEncrypt
