// A table whose translations below are broken on purpose.
namespace Texts {
QString a() { return QCoreApplication::translate("Texts", "甲 %1"); }
QString b() { return QCoreApplication::translate("Texts", "乙(&B)"); }
QString c() { return QCoreApplication::translate("Texts", "丙"); }
QString d() { return QCoreApplication::translate("Texts", "丁\r\n%1"); }
} // namespace Texts
