// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// Every text the program shows, in one place, written in Traditional Chinese:
// the program's own language and the source of its translations. A shown text
// is registered with its source (QT_TRANSLATE_NOOP lets lupdate find it) and
// takes its translation when retranslate() runs, after the translator is
// installed; a text built from others is composed again then. Names of stored
// things (files, note.dat's columns) and formats of stored data are plain
// constants that no language changes.
namespace Texts {

// The source of a shown text, with a note for translators where one source
// must read differently in two places.
struct Source {
    Source(const char* text, const char* comment = nullptr) : text(text), comment(comment) {}
    const char* text;
    const char* comment;
};
// Builds a composite text from its own translated source.
using Compose = QString (*)(const QString& translated);

// Registers `self` and returns its text in the source language.
QString shown(QString& self, Source source, Compose compose = nullptr);
// Gives every shown text the installed translator's words; the source's where
// there is none.
void retranslate();

inline QString AppTitle = shown(AppTitle, QT_TRANSLATE_NOOP("Texts", "定時關機程式"));

// Main window
inline QString MainCaption = shown(MainCaption, QT_TRANSLATE_NOOP("Texts", "定時關機"));
inline QString GroupCaption = shown(GroupCaption, QT_TRANSLATE_NOOP("Texts", "關機設置"));
inline QString TimeCkBox =
    shown(TimeCkBox, QT_TRANSLATE_NOOP3("Texts", "定時關機", "check box: the mode"));
inline QString MusicCkbox = shown(MusicCkbox, QT_TRANSLATE_NOOP("Texts", "音樂鬧鐘"));
inline QString CheckBox3 = shown(CheckBox3, QT_TRANSLATE_NOOP("Texts", "關機前五分鐘提示!!"));
inline QString NoteCbk = shown(NoteCbk, QT_TRANSLATE_NOOP("Texts", "便箋提示"));
inline QString ImgBtn4Hint =
    shown(ImgBtn4Hint, QT_TRANSLATE_NOOP("Texts", "建立提醒事項清單表..."));
inline QString Recbk = shown(Recbk, QT_TRANSLATE_NOOP("Texts", "音樂Repeat  "));
inline QString MRand = shown(MRand, QT_TRANSLATE_NOOP("Texts", "隨機播放"));
inline QString MRandHint = shown(
    MRandHint, QT_TRANSLATE_NOOP("Texts", "音樂隨機播放: \r\n    必須有音樂清單才有作用嘿!!!"));
inline QString MListCbx = shown(MListCbx, QT_TRANSLATE_NOOP("Texts", "音樂清單  "));
inline QString MListCbxHint =
    shown(MListCbxHint, QT_TRANSLATE_NOOP("Texts", "以音樂清單的方式播放音樂..."));
inline QString ImgBtn3Hint = shown(ImgBtn3Hint, QT_TRANSLATE_NOOP("Texts", "建立音樂播放清單..."));
inline QString Button1 = shown(Button1, QT_TRANSLATE_NOOP("Texts", "迴圈測試"));
inline QString ImgBtn1 = shown(ImgBtn1, QT_TRANSLATE_NOOP("Texts", "讀檔"));
inline QString ImgBtn1Hint = shown(ImgBtn1Hint, QT_TRANSLATE_NOOP("Texts", "開啟音樂檔..."));
inline QString Start = shown(Start, QT_TRANSLATE_NOOP("Texts", "開始"));
inline QString Stop = shown(Stop, QT_TRANSLATE_NOOP("Texts", "停止"));
inline const QString OpenDialogFilter = QStringLiteral(".mp3,*.wma|*.mp3;*.wma");
inline QString OpenFileTitle = shown(OpenFileTitle, QT_TRANSLATE_NOOP("Texts", "開啟舊檔"));

// Window frame
inline QString SystemMenuMinimise =
    shown(SystemMenuMinimise, QT_TRANSLATE_NOOP("Texts", "最小化(&N)"));
inline QString SystemMenuClose = shown(SystemMenuClose, QT_TRANSLATE_NOOP("Texts", "關閉(&C)"));

// Tray and context menu
inline QString MenuShow = shown(MenuShow, QT_TRANSLATE_NOOP("Texts", "顯示"));
inline QString MenuHide = shown(MenuHide, QT_TRANSLATE_NOOP("Texts", "隱藏"));
inline QString MenuAnimate = shown(MenuAnimate, QT_TRANSLATE_NOOP("Texts", "動畫"));
inline QString MenuShutDownNow = shown(MenuShutDownNow, QT_TRANSLATE_NOOP("Texts", "立即關機"));
inline QString MenuExit = shown(MenuExit, QT_TRANSLATE_NOOP("Texts", "離開"));
// While a shutdown runs, and while music plays
inline QString MenuPostpone = shown(MenuPostpone, QT_TRANSLATE_NOOP("Texts", "延後 10 分鐘"));
inline QString MenuCancelShutdown =
    shown(MenuCancelShutdown, QT_TRANSLATE_NOOP("Texts", "取消關機"));
inline QString MenuStopMusic = shown(MenuStopMusic, QT_TRANSLATE_NOOP("Texts", "停止音樂"));
// The tray icon's tip
inline const QString& TrayHint = AppTitle;
// ... while something is in play: the title, then what comes, when and how
// long until, what a power-off waits for, what plays
inline QString TipShutdown =
    shown(TipShutdown, QT_TRANSLATE_NOOP3("Texts", "關機", "tip: the mode"));
inline QString TipAlarm = shown(TipAlarm, QT_TRANSLATE_NOOP("Texts", "鬧鐘"));
inline const QString TipAtFormat = QStringLiteral("MM/dd HH:mm");
inline QString TipLeft = shown(TipLeft, QT_TRANSLATE_NOOP("Texts", "剩 %1"));
inline QString TipSeconds = shown(TipSeconds, QT_TRANSLATE_NOOP("Texts", "%1 秒"));
inline QString TipWaiting = shown(TipWaiting, QT_TRANSLATE_NOOP("Texts", "等待「%1」"));
inline QString TipMore = shown(TipMore, QT_TRANSLATE_NOOP("Texts", "等"));
inline QString TipPlaying = shown(TipPlaying, QT_TRANSLATE_NOOP("Texts", "播放 %1"));
inline const QString TipElided = QStringLiteral("…");

// Close query
inline QString CloseQuery = shown(CloseQuery, QT_TRANSLATE_NOOP("Texts", "是否確定離開?"));
inline QString CloseQueryTitle = shown(CloseQueryTitle, QT_TRANSLATE_NOOP("Texts", "關閉程式"));

// Schedule
inline QString NoModeTicked =
    shown(NoModeTicked, QT_TRANSLATE_NOOP("Texts", "定時關機 或 音樂鬧鐘沒有勾選喔"));
inline QString NoPlaylist =
    shown(NoPlaylist, QT_TRANSLATE_NOOP("Texts", "沒有音樂清單檔案或者清單檔案錯誤"));

// Alarm player and playlist file
inline QString NoMusicFileLoadFirst =
    shown(NoMusicFileLoadFirst, QT_TRANSLATE_NOOP("Texts", "沒有音樂檔喔!!請先讀檔嘿!!"));
inline QString NoMusicFile = shown(NoMusicFile, QT_TRANSLATE_NOOP("Texts", "沒有音樂檔喔!!"));
inline const QString DefaultSound = QStringLiteral("default.wma");
inline const QString PlaylistFileName = QStringLiteral("Mlist.txt");
inline QString NoMciDeviceOpen =
    shown(NoMciDeviceOpen, QT_TRANSLATE_NOOP("Texts", "沒有開啟的播放裝置"));
inline QString UnknownErrorCode =
    shown(UnknownErrorCode, QT_TRANSLATE_NOOP("Texts", "不明的錯誤碼"));
inline QString CannotOpenFile =
    shown(CannotOpenFile, QT_TRANSLATE_NOOP("Texts", "無法開啟檔案 %1"));
inline QString CannotCreateFile =
    shown(CannotCreateFile, QT_TRANSLATE_NOOP("Texts", "無法建立檔案 %1"));
// Data files that are not what they should be; %1 is the path
inline QString DataFileNotRegular =
    shown(DataFileNotRegular,
          QT_TRANSLATE_NOOP("Texts",
                            "「%1」不是一般的檔案 (而是具名管道、通訊端或裝置), 程式不會開啟它!!"));
inline QString DataFileForeignLink =
    shown(DataFileForeignLink,
          QT_TRANSLATE_NOOP("Texts",
                            "「%1」是符號連結, 但它指向的不是你自己的一般檔案, 程式不會寫入它!!"));
// An alarm whose music could not play; %1 is what went wrong
inline QString AlarmFellBack =
    shown(AlarmFellBack,
          QT_TRANSLATE_NOOP("Texts", "鬧鐘音樂無法播放, 改為播放預設音樂。\r\n\r\n原因: %1"));
inline QString FileNotFound = shown(FileNotFound, QT_TRANSLATE_NOOP("Texts", "找不到檔案 %1"));
inline QString CannotPlayFile =
    shown(CannotPlayFile, QT_TRANSLATE_NOOP("Texts", "無法播放 %1: %2"));
// Why a music file did not play; %1 is the file, %2 the library's words
inline QString NotAMusicFile =
    shown(NotAMusicFile, QT_TRANSLATE_NOOP("Texts", "%1 不是音樂檔, 無法播放 (%2)"));
inline QString PlayerStalled = shown(
    PlayerStalled, QT_TRANSLATE_NOOP("Texts", "讀取檔案沒有回應 (檔案所在的磁碟或網路位置停住了)"));
// The music helper was killed, crashed or was stopped: not the file's doing
inline QString PlayerStoppedUnexpectedly =
    shown(PlayerStoppedUnexpectedly, QT_TRANSLATE_NOOP("Texts", "播放程式意外停止"));
inline QString SoundOutputFailed =
    shown(SoundOutputFailed, QT_TRANSLATE_NOOP("Texts", "音效輸出無法使用 (%1)"));
// Playlist entries that could not play; %1 lists them, one a line
inline QString ListEntriesSkipped = shown(
    ListEntriesSkipped, QT_TRANSLATE_NOOP("Texts", "音樂清單裡有無法播放的音樂, 已經跳過:\r\n%1"));
inline QString NothingInListPlays =
    shown(NothingInListPlays, QT_TRANSLATE_NOOP("Texts", "音樂清單裡沒有一首可以播放:\r\n%1"));
// The sound system went away while music played; %1 is its own words
inline QString SoundOutputLost =
    shown(SoundOutputLost,
          QT_TRANSLATE_NOOP("Texts", "音效輸出中斷了 (音效伺服器停止或重新啟動)。程式會一直重試, "
                                     "聲音恢復時音樂會繼續播放。\r\n\r\n詳細: %1"));
// Without libmpv; %1 says what sounds instead, %2 is the loader's words
inline QString MusicNeedsLibmpv = shown(
    MusicNeedsLibmpv,
    QT_TRANSLATE_NOOP("Texts", "播放音樂需要 libmpv2 套件, 請安裝它 (sudo apt install libmpv2)。%1"
                               "\r\n\r\n詳細: %2"));
inline QString AlarmToneInstead =
    shown(AlarmToneInstead, QT_TRANSLATE_NOOP("Texts", "鬧鐘改為播放系統的鬧鐘聲。"));
// Not even the default sound plays; %1 is why
inline QString AlarmToneForDefault =
    shown(AlarmToneForDefault,
          QT_TRANSLATE_NOOP(
              "Texts", "鬧鐘音樂和預設音樂都無法播放, 改為播放系統的鬧鐘聲。\r\n\r\n原因: %1"));
// The status bar while the desktop's alarm sound rings
inline QString AlarmToneName = shown(AlarmToneName, QT_TRANSLATE_NOOP("Texts", "系統鬧鐘聲"));

// Notes and reminders
// The notebook's file and its columns as note.dat stores them: never translated
inline const QString NoteFileName = QStringLiteral("note.dat");
inline const QString NoteDueColumn = QStringLiteral("日期時間");
inline const QString NoteTitleColumn = QStringLiteral("標題");
inline const QString NoteContentColumn = QStringLiteral("內容");
// ... and as the grid heads them
inline QString NoteDueHeader =
    shown(NoteDueHeader, QT_TRANSLATE_NOOP3("Texts", "日期時間", "grid header"));
inline QString NoteTitleHeader =
    shown(NoteTitleHeader, QT_TRANSLATE_NOOP3("Texts", "標題", "grid header"));
inline QString NoteContentHeader =
    shown(NoteContentHeader, QT_TRANSLATE_NOOP3("Texts", "內容", "grid header"));
// %1 is the path
inline QString NoteFileMissing = shown(NoteFileMissing, QT_TRANSLATE_NOOP("Texts", "沒有找到%1"));
inline QString NoNotes = shown(NoNotes, QT_TRANSLATE_NOOP("Texts", "沒有便箋資料喔!!"));
// Note entry dialog
inline QString PageCaption = shown(PageCaption, QT_TRANSLATE_NOOP("Texts", "輸入便箋"));
inline QString PageTitleLabel = shown(PageTitleLabel, QT_TRANSLATE_NOOP("Texts", "標題:  "));
inline QString PageDateLabel = shown(PageDateLabel, QT_TRANSLATE_NOOP("Texts", "日期:  "));
inline QString PageTimeLabel = shown(PageTimeLabel, QT_TRANSLATE_NOOP("Texts", "時間:  "));
inline QString PageContentLabel = shown(PageContentLabel, QT_TRANSLATE_NOOP("Texts", "內容:  "));
inline QString PageSaveHint = shown(PageSaveHint, QT_TRANSLATE_NOOP("Texts", "存檔離開"));
inline QString DueInPast =
    shown(DueInPast, QT_TRANSLATE_NOOP("Texts", "設定的日期時間小於目前時間!!"));
inline QString BlankTitleOrContent =
    shown(BlankTitleOrContent, QT_TRANSLATE_NOOP("Texts", "標題與內容不得為空白!!"));
// Notebook
inline QString NotebookCaption = shown(NotebookCaption, QT_TRANSLATE_NOOP("Texts", "便箋本"));
inline QString NoteGridHint =
    shown(NoteGridHint, QT_TRANSLATE_NOOP("Texts", "按下滑鼠右鍵, 可以新增, 刪除, 修改便箋"));
inline QString NoteAddHint = shown(NoteAddHint, QT_TRANSLATE_NOOP("Texts", "增加一筆便箋"));
inline QString NoteDeleteHint = shown(NoteDeleteHint, QT_TRANSLATE_NOOP("Texts", "刪除一筆便箋"));
inline QString NoteEditHint = shown(NoteEditHint, QT_TRANSLATE_NOOP("Texts", "編輯便箋..."));
inline QString NoteClearAll = shown(NoteClearAll, QT_TRANSLATE_NOOP("Texts", "清除所有"));
inline QString NoteSave = shown(NoteSave, QT_TRANSLATE_NOOP("Texts", "儲存離開"));
inline const QString& NoteLeave = MenuExit;
inline QString NoteAddItem = shown(NoteAddItem, QT_TRANSLATE_NOOP("Texts", "增加便箋"));
inline QString NoteDeleteItem = shown(NoteDeleteItem, QT_TRANSLATE_NOOP("Texts", "刪除便箋"));
inline QString NoteEditItem = shown(NoteEditItem, QT_TRANSLATE_NOOP("Texts", "編輯便箋"));
inline QString NoteDeleteQuestion =
    shown(NoteDeleteQuestion, QT_TRANSLATE_NOOP("Texts", "確定刪除嗎?"));
inline QString NoteClearAllQuestion =
    shown(NoteClearAllQuestion, QT_TRANSLATE_NOOP("Texts", "你確定要刪除所有記錄嗎?"));
inline QString NoteClearAllTitle = shown(NoteClearAllTitle, QT_TRANSLATE_NOOP("Texts", "便箋記錄"));
inline QString NoteLeaveQuestion =
    shown(NoteLeaveQuestion, QT_TRANSLATE_NOOP("Texts", "確定要離開了嗎?"));
// Changes not yet saved, saved by the program before it switches the machine
// off or ends the session itself, and told at the next start; %1 is a file,
// or the lines of what was saved, or why a save failed
inline const QString UnsavedLogName = QStringLiteral("saved-before-power-off.txt");
inline QString SavedNotes = shown(SavedNotes, QT_TRANSLATE_NOOP("Texts", "便箋本: %1"));
inline QString SavedPlaylist = shown(SavedPlaylist, QT_TRANSLATE_NOOP("Texts", "音樂清單: %1"));
inline QString UnsavedWasSaved = shown(
    UnsavedWasSaved,
    QT_TRANSLATE_NOOP("Texts", "程式上次關機或登出前, 自動儲存了還沒有儲存的變更:\r\n\r\n%1"));
inline QString UnsavedNotSaved = shown(
    UnsavedNotSaved, QT_TRANSLATE_NOOP("Texts", "關機前無法儲存還沒有儲存的變更!!\r\n\r\n%1"));
// Reminder window
inline QString ReminderCaption = shown(ReminderCaption, QT_TRANSLATE_NOOP("Texts", "提醒事項"));
inline const QString ReminderLabel1 = QStringLiteral("Label1");
inline const QString ReminderLabel2 = QStringLiteral("Label2");
// Note store (the record set's own errors); %1 is the file, %2 the reason
inline QString StoreClosed =
    shown(StoreClosed, QT_TRANSLATE_NOOP("Texts", "資料集已經關閉, 不能執行這個動作"));
inline QString StoreNoCurrentRecord =
    shown(StoreNoCurrentRecord,
          QT_TRANSLATE_NOOP(
              "Texts",
              "沒有目前的記錄 (已在開頭之前或結尾之後, 或記錄已經刪除), 這個動作需要目前的記錄"));
inline QString StoreNotEditing =
    shown(StoreNotEditing, QT_TRANSLATE_NOOP("Texts", "資料集不在編輯或新增狀態"));
inline QString StoreFieldNotFound =
    shown(StoreFieldNotFound, QT_TRANSLATE_NOOP("Texts", "找不到欄位「%1」"));
inline QString StoreNotADateTime =
    shown(StoreNotADateTime, QT_TRANSLATE_NOOP("Texts", "「%1」不是有效的日期時間"));
inline const QString StoreBlob = QStringLiteral("(BLOB)");
inline QString StoreFileNotFound =
    shown(StoreFileNotFound, QT_TRANSLATE_NOOP("Texts", "無法開啟檔案「%1」: 檔案不存在"));
inline QString StoreFileUnreadable =
    shown(StoreFileUnreadable,
          QT_TRANSLATE_NOOP("Texts", "無法開啟檔案「%1」: 它不是可以讀取的便箋本 (%2)"));
inline QString StoreFileNotSaved =
    shown(StoreFileNotSaved, QT_TRANSLATE_NOOP("Texts", "無法儲存檔案「%1」 (%2)"));
// Reasons an XML notebook does not read
inline QString XmlErrorAt = shown(XmlErrorAt, QT_TRANSLATE_NOOP("Texts", "第 %1 行: %2"));
inline QString XmlNotANotebook =
    shown(XmlNotANotebook, QT_TRANSLATE_NOOP("Texts", "不是便箋本文件"));
inline QString XmlBadColumn = shown(XmlBadColumn, QT_TRANSLATE_NOOP("Texts", "欄位缺少或錯誤"));
inline QString XmlRowWidth = shown(XmlRowWidth, QT_TRANSLATE_NOOP("Texts", "有一列與欄位不符"));
inline QString XmlBadValue = shown(XmlBadValue, QT_TRANSLATE_NOOP("Texts", "<%1> 的值錯誤"));
inline QString XmlUnexpected = shown(XmlUnexpected, QT_TRANSLATE_NOOP("Texts", "不應出現的 <%1>"));

// Power-off that did not happen; %1 is the reason the system gave
inline QString PowerOffFailed = shown(
    PowerOffFailed,
    QT_TRANSLATE_NOOP("Texts", "無法關機, 電腦沒有關閉!!\r\n定時關機已經停止。\r\n\r\n原因: %1"));
inline QString PowerOffCanPowerOff =
    shown(PowerOffCanPowerOff, QT_TRANSLATE_NOOP("Texts", "系統回報 CanPowerOff = %1"));
inline QString PowerActionFailed =
    shown(PowerActionFailed, QT_TRANSLATE_NOOP("Texts", "無法執行您選擇的動作。\r\n%1"));
// Why the system would not power off: one sentence leads, the system's own
// words follow as detail
inline QString PowerNeedsPassword =
    shown(PowerNeedsPassword, QT_TRANSLATE_NOOP("Texts", "關機需要輸入密碼。"));
inline QString PowerNotAllowed =
    shown(PowerNotAllowed, QT_TRANSLATE_NOOP("Texts", "系統不允許這個使用者關機。"));
inline QString PowerNotSupported =
    shown(PowerNotSupported, QT_TRANSLATE_NOOP("Texts", "這台電腦不能由程式關機。"));
inline QString PowerNoLoginManager = shown(
    PowerNoLoginManager, QT_TRANSLATE_NOOP("Texts", "無法連絡系統的登入管理員 (systemd-logind)。"));
inline QString PowerRefusedBySystem =
    shown(PowerRefusedBySystem, QT_TRANSLATE_NOOP("Texts", "系統拒絕關機。"));
inline QString PowerBlockedBy =
    shown(PowerBlockedBy, QT_TRANSLATE_NOOP("Texts", "下列程式正在阻止關機:"));
inline QString PowerBlocker = shown(PowerBlocker, QT_TRANSLATE_NOOP("Texts", "「%1」: %2"));
inline QString PowerDetail = shown(PowerDetail, QT_TRANSLATE_NOOP("Texts", "詳細資料: %1"));
// Said at 開始 when the system would not simply power off at the target
inline QString PowerCheckChallenge =
    shown(PowerCheckChallenge,
          QT_TRANSLATE_NOOP(
              "Texts", "注意: 這個使用者關機需要輸入密碼。\r\n到了預定時間會出現要求密碼的視窗; "
                       "沒有人輸入密碼, 電腦就不會關機。"));
inline QString PowerCheckNo =
    shown(PowerCheckNo,
          QT_TRANSLATE_NOOP("Texts", "注意: 系統不允許這個使用者關機, 到了預定時間電腦不會關機。"));
inline QString PowerCheckNa =
    shown(PowerCheckNa,
          QT_TRANSLATE_NOOP("Texts", "注意: 這台電腦不能由程式關機, 到了預定時間電腦不會關機。"));
inline QString PowerCheckUnknown = shown(
    PowerCheckUnknown,
    QT_TRANSLATE_NOOP("Texts", "注意: 無法向系統詢問能不能關機, 到了預定時間電腦可能不會關機。"));
inline QString PowerCheckRuns =
    shown(PowerCheckRuns, QT_TRANSLATE_NOOP("Texts", "定時關機仍然開始執行。"));

// The last minute before a power-off
inline QString CountdownCaption = shown(CountdownCaption, QT_TRANSLATE_NOOP("Texts", "即將關機"));
inline QString CountdownSeconds =
    shown(CountdownSeconds, QT_TRANSLATE_NOOP("Texts", "將於 %1 秒後關機"));
inline QString CountdownWaiting =
    shown(CountdownWaiting, QT_TRANSLATE_NOOP("Texts", "關機正在等待"));
inline QString CountdownPast =
    shown(CountdownPast, QT_TRANSLATE_NOOP("Texts", "預定的關機時間已過"));
inline QString CountdownSlept =
    shown(CountdownSlept, QT_TRANSLATE_NOOP("Texts", "預定的關機時間在電腦睡眠時已過"));
// The menu's words, on buttons that may need shorter ones
inline QString CountdownCancel =
    shown(CountdownCancel, QT_TRANSLATE_NOOP3("Texts", "取消關機", "countdown button"));
inline QString CountdownPostpone =
    shown(CountdownPostpone, QT_TRANSLATE_NOOP3("Texts", "延後 10 分鐘", "countdown button"));
inline QString CountdownPowerNow =
    shown(CountdownPowerNow, QT_TRANSLATE_NOOP3("Texts", "立即關機", "countdown button"));
// The date and time of the power-off below the count
// A power-off held because changes could not be saved: the user chooses
inline QString CountdownUnsaved =
    shown(CountdownUnsaved, QT_TRANSLATE_NOOP("Texts", "下列變更無法儲存:"));
inline QString CountdownHeld = shown(CountdownHeld, QT_TRANSLATE_NOOP("Texts", "尚未關機"));
inline QString PowerOffAnyway = shown(PowerOffAnyway, QT_TRANSLATE_NOOP("Texts", "仍要關機"));
inline QString TipUnsaved = shown(TipUnsaved, QT_TRANSLATE_NOOP("Texts", "無法儲存的變更"));
inline const QString CountdownAtFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// Our own shut-down dialog, used where the desktop offers none
inline QString ShutDownTitle = shown(ShutDownTitle, QT_TRANSLATE_NOOP("Texts", "關閉電腦"));
inline QString ShutDownPrompt =
    shown(ShutDownPrompt, QT_TRANSLATE_NOOP("Texts", "您要電腦執行什麼動作?"));
inline QString ShutDownPowerOff =
    shown(ShutDownPowerOff, QT_TRANSLATE_NOOP3("Texts", "關機", "shut-down dialog: the action"));
inline QString ShutDownReboot = shown(ShutDownReboot, QT_TRANSLATE_NOOP("Texts", "重新開機"));
inline QString ShutDownLogOut = shown(ShutDownLogOut, QT_TRANSLATE_NOOP("Texts", "登出"));
inline QString ShutDownCancel = shown(ShutDownCancel, QT_TRANSLATE_NOOP("Texts", "取消"));

// Message box buttons and the question box's title
inline QString ButtonYes = shown(ButtonYes, QT_TRANSLATE_NOOP("Texts", "是"));
inline QString ButtonNo = shown(ButtonNo, QT_TRANSLATE_NOOP("Texts", "否"));
inline QString QuestionTitle = shown(QuestionTitle, QT_TRANSLATE_NOOP("Texts", "資訊"));
inline QString SystemOk = shown(SystemOk, QT_TRANSLATE_NOOP("Texts", "確定"));
inline QString SystemCancel = shown(SystemCancel, QT_TRANSLATE_NOOP("Texts", "取消"));

// Framework errors
inline QString NotAnInteger =
    shown(NotAnInteger, QT_TRANSLATE_NOOP("Texts", "「%1」不是有效的整數"));
inline QString ListIndexOutOfBounds =
    shown(ListIndexOutOfBounds, QT_TRANSLATE_NOOP("Texts", "清單索引超出範圍 (%1)"));
inline QString UnexpectedError =
    shown(UnexpectedError, QT_TRANSLATE_NOOP("Texts", "未預期的錯誤: %1"));
inline QString ResourceNotFound =
    shown(ResourceNotFound, QT_TRANSLATE_NOOP("Texts", "找不到資源 %1"));

// Playlist editor
inline QString MListCaption = shown(MListCaption, QT_TRANSLATE_NOOP("Texts", "音樂清單"));
inline QString MListLoad = shown(MListLoad, QT_TRANSLATE_NOOP("Texts", "讀入目錄"));
inline QString MListClear = shown(MListClear, QT_TRANSLATE_NOOP("Texts", "清除清單"));
inline const QString& MListSave = NoteSave;
inline const QString& MListLeave = MenuExit;
inline QString MListAdd = shown(MListAdd, QT_TRANSLATE_NOOP("Texts", "增加"));
inline QString MListRemove = shown(MListRemove, QT_TRANSLATE_NOOP("Texts", "移除"));
inline const QString MListFilter = QStringLiteral("*.mp3,*.wma|*.mp3;*.wma");
// Folder import window
inline const QString& LoadDirCaption = MListLoad;
inline const QString MusicFileMask = QStringLiteral("*.mp3;*.wma");
inline QString NoMusicInFolder =
    shown(NoMusicInFolder, QT_TRANSLATE_NOOP("Texts", "目錄沒有音樂檔!!!"));
inline const QString& LoadDirOk = SystemOk;
inline const QString& LoadDirCancel = SystemCancel;
// A folder the window cannot read; %1 the folder, %2 the system's reason
inline QString FolderUnreadable =
    shown(FolderUnreadable, QT_TRANSLATE_NOOP("Texts", "無法讀取目錄「%1」: %2"));
// "確定" waited in vain for a folder on a slow or dead disk
inline QString FolderStillReading = shown(
    FolderStillReading, QT_TRANSLATE_NOOP("Texts", "目錄「%1」還沒有讀完, 請稍後再按「%2」。"),
    [](const QString& t) { return t.arg(QStringLiteral("%1"), SystemOk); });
// Files left out of the list, one full path a line in %1
inline QString NamesNotHeld =
    shown(NamesNotHeld,
          QT_TRANSLATE_NOOP("Texts",
                            "下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:\n%1"));
inline QString FilesGone =
    shown(FilesGone, QT_TRANSLATE_NOOP("Texts", "下列檔案已經不在了, 沒有加入:\n%1"));
// More names than a message shows; %1 how many more
inline QString AndMoreFiles =
    shown(AndMoreFiles, QT_TRANSLATE_NOOP("Texts", "... 另外還有 %1 個檔案"));
// A name the file dialog could not give back as it is on disk; %1 the folder
inline QString NameNotKept =
    shown(NameNotKept,
          QT_TRANSLATE_NOOP(
              "Texts",
              "目錄「%1」裡這個檔案的名稱無法照原樣保留, 沒有加入。請用「%2」加入這個目錄的音樂。"),
          [](const QString& t) { return t.arg(QStringLiteral("%1"), MListLoad); });
// Notification popup: what a popup shows until it is given its own texts
inline const QString PopupText = QStringLiteral("text");
inline const QString PopupTitle = QStringLiteral("title");

// Five-minute warning
inline QString WarningTitle = shown(WarningTitle, QT_TRANSLATE_NOOP("Texts", "警告!!!    "));
inline QString WarningText =
    shown(WarningText, QT_TRANSLATE_NOOP("Texts", "再五分鐘, 就要關機囉^^\""));

// Command line; %1 is the value given. Some are composed of the texts above.
inline QString CliDescription = shown(
    CliDescription,
    QT_TRANSLATE_NOOP(
        "Texts", "%1: 在指定的時間關機或播放鬧鐘音樂, 並提醒到期的便箋。\n"
                 "不加選項時開啟程式; 程式已經在執行時, 把它的視窗帶到最前面。\n"
                 "下面的指令交給執行中的程式 (沒有時先在背景開啟它), 就像在它的視窗裡設定日期時間、"
                 "勾選並按下「%2」或「%3」一樣。\n"
                 "時間是本地時間: YYYY-MM-DD HH:MM:SS, 或 HH:MM (今天或明天的這個時間)。"
                 "時間長度寫成 45m、7h30m 或 90s, 只寫數字是分鐘。\n"
                 "結束狀態: 0 成功, 1 程式沒有執行這個指令, 2 值或選項錯誤。"),
    [](const QString& t) { return t.arg(AppTitle, Start, Stop); });
inline const QString CliTimeValue = QStringLiteral("YYYY-MM-DD HH:MM:SS|HH:MM");
inline const QString CliSpanValue = QStringLiteral("45m|7h30m");
inline QString CliShutdownAt = shown(
    CliShutdownAt,
    QT_TRANSLATE_NOOP("Texts", "在這個時間關機: 設定日期與時間, 勾選「%1」與「%2」, 按「%3」。"),
    [](const QString& t) { return t.arg(TimeCkBox, CheckBox3, Start); });
inline QString CliShutdownIn =
    shown(CliShutdownIn, QT_TRANSLATE_NOOP("Texts", "過這段時間後關機, 其餘同 --shutdown-at。"));
inline QString CliAlarmAt = shown(
    CliAlarmAt,
    QT_TRANSLATE_NOOP("Texts", "在這個時間播放鬧鐘音樂: 設定日期與時間, 勾選「%1」, 按「%2」。"),
    [](const QString& t) { return t.arg(MusicCkbox, Start); });
inline QString CliAlarmIn =
    shown(CliAlarmIn, QT_TRANSLATE_NOOP("Texts", "過這段時間後播放鬧鐘音樂, 其餘同 --alarm-at。"));
inline QString CliNoWarning = shown(
    CliNoWarning, QT_TRANSLATE_NOOP("Texts", "配合 --shutdown-at 或 --shutdown-in: 不勾選「%1」。"),
    [](const QString& t) { return t.arg(CheckBox3); });
inline QString CliPostpone =
    shown(CliPostpone,
          QT_TRANSLATE_NOOP("Texts", "把執行中的關機或鬧鐘延後這段時間 (整分鐘; "
                                     "目標已過時從現在算起)。沒有排程在執行時結束狀態為 1。"));
inline QString CliCancel = shown(
    CliCancel,
    QT_TRANSLATE_NOOP("Texts", "停止執行中的排程 (按「%1」), 程式正等待對話方塊的回答時也可以。"),
    [](const QString& t) { return t.arg(Stop); });
inline QString CliStatus =
    shown(CliStatus, QT_TRANSLATE_NOOP("Texts", "顯示排程是否執行, 它的模式、目標與剩餘時間。"));
inline QString CliHidden = shown(
    CliHidden,
    QT_TRANSLATE_NOOP(
        "Texts", "啟動時不顯示視窗, 只在通知區域 (沒有通知區域時縮到最小); 給登入時自動啟動用。"));
inline QString CliBadTime = shown(
    CliBadTime,
    QT_TRANSLATE_NOOP("Texts", "「%1」不是有效的日期時間, 請寫成 YYYY-MM-DD HH:MM:SS 或 HH:MM"));
inline QString CliBadSpan =
    shown(CliBadSpan,
          QT_TRANSLATE_NOOP("Texts", "「%1」不是有效的時間長度, 請寫成例如 45m、7h30m 或 90s"));
inline QString CliBadPostpone =
    shown(CliBadPostpone,
          QT_TRANSLATE_NOOP("Texts", "「%1」不是有效的延後時間, 請寫成整分鐘, 例如 10m 或 1h30m"));
inline QString CliTooLong =
    shown(CliTooLong, QT_TRANSLATE_NOOP("Texts", "給的值太長 (最多 %1 個字元)"));
inline QString CliPastTime = shown(CliPastTime, QT_TRANSLATE_NOOP("Texts", "「%1」已經過去了"));
inline QString CliTooFar =
    shown(CliTooFar, QT_TRANSLATE_NOOP("Texts", "「%1」太遠了, 最晚只能到 %2"));
inline QString CliSkippedTime =
    shown(CliSkippedTime,
          QT_TRANSLATE_NOOP("Texts", "%1 在這一天因為調整夏令時間而不存在, 改在其後的第一刻 %2"));
inline QString CliOneCommand = shown(
    CliOneCommand,
    QT_TRANSLATE_NOOP(
        "Texts", "--shutdown-at, --shutdown-in, --alarm-at, --alarm-in, --postpone, --cancel 與 "
                 "--status 一次只能給一個, 而且只能給一次"));
inline QString CliNoWarningAlone =
    shown(CliNoWarningAlone,
          QT_TRANSLATE_NOOP("Texts", "--no-warning 只能配合 --shutdown-at 或 --shutdown-in"));
inline QString CliUnexpected = shown(CliUnexpected, QT_TRANSLATE_NOOP("Texts", "多餘的參數: %1"));
inline QString CliNotRunning = shown(CliNotRunning, QT_TRANSLATE_NOOP("Texts", "%1沒有在執行"),
                                     [](const QString& t) { return t.arg(AppTitle); });
inline QString CliNothingToPostpone =
    shown(CliNothingToPostpone, QT_TRANSLATE_NOOP("Texts", "沒有執行中的排程可以延後"));
inline QString CliNoDisplay =
    shown(CliNoDisplay, QT_TRANSLATE_NOOP("Texts", "沒有可以開啟視窗的顯示器, 無法啟動%1"),
          [](const QString& t) { return t.arg(AppTitle); });
inline QString CliNoBus =
    shown(CliNoBus, QT_TRANSLATE_NOOP("Texts", "沒有工作階段的 D-Bus, 無法與執行中的%1聯絡"),
          [](const QString& t) { return t.arg(AppTitle); });
inline QString CliNoAnswer =
    shown(CliNoAnswer, QT_TRANSLATE_NOOP("Texts", "執行中的%1沒有回應: %2"),
          [](const QString& t) { return t.arg(AppTitle, QStringLiteral("%1")); });
inline QString CliForeign =
    shown(CliForeign,
          QT_TRANSLATE_NOOP(
              "Texts", "工作階段 D-Bus 上%1的名稱被另一個程式佔用 (程序 %2: %3), 無法與%1聯絡"),
          [](const QString& t) { return t.arg(AppTitle); });
inline QString CliNotStarted = shown(CliNotStarted, QT_TRANSLATE_NOOP("Texts", "無法在背景啟動%1"),
                                     [](const QString& t) { return t.arg(AppTitle); });
inline QString CliStartEnded =
    shown(CliStartEnded, QT_TRANSLATE_NOOP("Texts", "在背景啟動的%1還沒有回應就結束了"),
          [](const QString& t) { return t.arg(AppTitle); });
inline QString CliStartSilent =
    shown(CliStartSilent, QT_TRANSLATE_NOOP("Texts", "在背景啟動的%1在 %2 秒內沒有回應"),
          [](const QString& t) { return t.arg(AppTitle, QStringLiteral("%1")); });
inline QString CliBusy =
    shown(CliBusy, QT_TRANSLATE_NOOP("Texts", "%1正在等待對話方塊的回答, 什麼都沒有變更"),
          [](const QString& t) { return t.arg(AppTitle); });
inline QString CliRefused =
    shown(CliRefused, QT_TRANSLATE_NOOP("Texts", "%1沒有執行這個指令, 原因顯示在它的視窗裡"),
          [](const QString& t) { return t.arg(AppTitle); });
// Keeping the desktop awake while the schedule runs: the mode and the
// target's time, as the desktop lists the reason.
inline const QString AwakeReason = QStringLiteral("%1 %2");
// --status
inline QString StatusRunning = shown(StatusRunning, QT_TRANSLATE_NOOP("Texts", "排程: 執行中"));
inline QString StatusStopped = shown(StatusStopped, QT_TRANSLATE_NOOP("Texts", "排程: 停止"));
inline QString StatusMode = shown(StatusMode, QT_TRANSLATE_NOOP("Texts", "模式: %1"));
inline QString StatusNoMode = shown(StatusNoMode, QT_TRANSLATE_NOOP("Texts", "沒有勾選"));
inline QString StatusTarget = shown(StatusTarget, QT_TRANSLATE_NOOP("Texts", "目標: %1"));
inline QString StatusLeft = shown(StatusLeft, QT_TRANSLATE_NOOP("Texts", "剩餘: %1"));
inline QString StatusWaiting = shown(StatusWaiting, QT_TRANSLATE_NOOP("Texts", "等待: %1"));

} // namespace Texts
