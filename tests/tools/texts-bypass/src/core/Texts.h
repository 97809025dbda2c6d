// A table whose translations below are broken on purpose.
namespace Texts {
inline QString A = shown(A, QT_TRANSLATE_NOOP("Texts", "甲 %1"));
inline QString B = shown(B, QT_TRANSLATE_NOOP("Texts", "乙(&B)"));
inline QString C = shown(C, QT_TRANSLATE_NOOP("Texts", "丙"));
inline QString D = shown(D, QT_TRANSLATE_NOOP("Texts", "丁\r\n%1"));
} // namespace Texts
