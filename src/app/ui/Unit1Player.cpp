// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Unit1.h"

#include "music/AlarmSequence.h"
#include "widgets/ImgBtn.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>

// Each transport button and the file button only forward to the alarm, which decides what to do.
void TForm1::ImgBtn1Click() {
    m_alarm->chooseFile();
}

void TForm1::mp1Click() {
    m_alarm->play();
}

void TForm1::mp2Click() {
    m_alarm->pauseOrResume();
}

void TForm1::mp3Click() {
    m_alarm->stop();
}

void TForm1::Button1Click() {
    m_alarm->startList();
}

void TForm1::MediaPlayer1Notify() {
    m_alarm->playerNotified();
}

bool TForm1::repeat() const {
    return Recbk->isChecked();
}

bool TForm1::random() const {
    return MRand->isChecked();
}

// The coloured pictures are always set, and the look changes only which buttons are enabled.
// Playing disables Play; Stopped disables Pause and Stop; any other look enables all three.
void TForm1::showLook(TransportLook look) {
    mp1->setImageIndex(TransportPicture::Play);
    mp2->setImageIndex(TransportPicture::Pause);
    mp3->setImageIndex(TransportPicture::Stop);
    mp1->setEnabled(look != TransportLook::Playing);
    mp2->setEnabled(look != TransportLook::Stopped);
    mp3->setEnabled(look != TransportLook::Stopped);
}

void TForm1::showFileName(const QString& name) {
    StatusBar1->setPanelText(StatusPanel::FileName, name);
}
