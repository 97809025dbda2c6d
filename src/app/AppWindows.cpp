#include "app/AppWindows.h"

#include "app/Unit1.h"

AppWindows::AppWindows(const Platform& platform) : m_form1(std::make_unique<TForm1>(platform)) {}

AppWindows::~AppWindows() = default;
