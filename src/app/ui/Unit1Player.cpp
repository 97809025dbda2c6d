#include "platform/SecondTimer.h"
#include "core/StringList.h"
#include "core/Texts.h"
#include "app/ui/Unit1.h"
#include "music/PlaylistFile.h"
#include "music/TMediaPlayer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "widgets/ImgBtn.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>
#include <QFileInfo>

namespace {
bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString withoutDirectory(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

void TForm1::showTransport(TransportLook look) {
    mp1->setImageIndex(0);
    mp2->setImageIndex(2);
    mp3->setImageIndex(4);
    mp1->setEnabled(look != TransportLook::Playing);
    mp2->setEnabled(look != TransportLook::Stopped);
    mp3->setEnabled(look != TransportLook::Stopped);
}

void TForm1::openAndPlay() {
    MediaPlayer1->Open();
    MediaPlayer1->Play();
    showTransport(TransportLook::Playing);
}

void TForm1::ImgBtn1Click() {
    MediaPlayer1->Close();
    OpenDialog1.FileName.clear();
    MediaPlayer1->FileName.clear();
    if (!OpenDialog1.Execute() || !fileExists(OpenDialog1.FileName))
        return;
    MediaPlayer1->FileName = OpenDialog1.FileName;
    StatusBar1->setPanelText(StatusPanel::FileName, withoutDirectory(MediaPlayer1->FileName));
    MediaPlayer1->Open();
    showTransport(TransportLook::Ready);
}

void TForm1::mp1Click() {
    if (MListCbx->isChecked()) {
        Button1Click();
        return;
    }
    if (!fileExists(MediaPlayer1->FileName)) {
        m_platform.dialogs.notice(Texts::NoMusicFileLoadFirst);
        return;
    }
    MediaPlayer1->Open();
    // Set after the Open, so that it is the Play that consumes the request:
    // with repeat the end of the file is reported and the file plays again.
    MediaPlayer1->AutoRewind = Recbk->isChecked();
    MediaPlayer1->setNotify(Recbk->isChecked());
    MediaPlayer1->Play();
    showTransport(TransportLook::Playing);
}

void TForm1::mp2Click() {
    MediaPlayer1->Pause();
    showTransport(TransportLook::Ready);
}

void TForm1::mp3Click() {
    MediaPlayer1->Close();
    showTransport(TransportLook::Stopped);
}

void TForm1::Button1Click() {
    const QString playlistPath = m_platform.appDir.file(Texts::PlaylistFileName);
    // The request is consumed by the Open below (or by the Close it starts
    // with), whose completion restarts entry 0 and walks on from there.
    MediaPlayer1->AutoRewind = false;
    MediaPlayer1->setNotify(true);
    if (MListCbx->isChecked() && !ReadPlayList(playlistPath, PlayList)) {
        m_platform.dialogs.notice(Texts::NoPlaylist);
        return;
    }
    PlayIndex = 0;
    MediaPlayer1->FileName = stringAt(PlayList, 0);
    if (fileExists(MediaPlayer1->FileName))
        openAndPlay();
}

void TForm1::MediaPlayer1Notify() {
    m_random.seed(quint32(m_platform.clock.now().toMSecsSinceEpoch()));
    if (MediaPlayer1->NotifyValue() != TMediaPlayer::NotifyResult::Successful)
        return;
    // A completion that finds the player closed (stopped, or closed for a new
    // choice of file) belongs to the close itself: nothing plays after a stop.
    if (!MediaPlayer1->isOpen())
        return;
    if (!MListCbx->isChecked()) {
        MediaPlayer1->Play();
        return;
    }
    if (PlayIndex == PlayList.size())
        return;
    if (MRand->isChecked())
        PlayIndex = PlayList.isEmpty() ? 0 : int(m_random.bounded(int(PlayList.size())));
    MediaPlayer1->FileName = stringAt(PlayList, PlayIndex);
    StatusBar1->setPanelText(StatusPanel::FileName, withoutDirectory(MediaPlayer1->FileName));
    if (fileExists(MediaPlayer1->FileName))
        openAndPlay();
    ++PlayIndex;
    if (Recbk->isChecked() && PlayIndex == PlayList.size())
        PlayIndex = 0;
}

void TForm1::AlarmStart() {
    if (!MListCbx->isChecked()) {
        if (fileExists(OpenDialog1.FileName)) {
            ImgBtn2Click();
            openAndPlay();
        } else {
            ImgBtn2Click();
            MediaPlayer1->FileName = m_platform.appDir.file(Texts::DefaultSound);
            if (!fileExists(MediaPlayer1->FileName)) {
                m_platform.dialogs.notice(Texts::NoMusicFile);
                return;
            }
            openAndPlay();
        }
    }
    if (MListCbx->isChecked()) {
        ImgBtn2Click();
        // The press did not stop the schedule when the playlist could not be
        // read; it has said so once, and the schedule ends here rather than
        // failing again on every tick.
        if (Timer1->isEnabled()) {
            stopSchedule();
            return;
        }
        PlayIndex = 0;
        MediaPlayer1->FileName = stringAt(PlayList, 0);
        if (fileExists(MediaPlayer1->FileName))
            openAndPlay();
    }
}
