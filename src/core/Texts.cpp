// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Texts.h"

#include <QCoreApplication>

// The context "Texts" and the sources are the translations' keys: changing a
// source here drops its translations.
namespace Texts {

// appTitle is inserted into many command-line texts below. Each of those calls it again, so the
// name inside them follows the language of the moment.
QString appTitle() {
    return QCoreApplication::translate("Texts", "定時關機程式");
}

// Same source as modeShutdown but without its disambiguation, so the two are separate translation
// entries and may be translated differently.
QString mainWindowTitle() {
    return QCoreApplication::translate("Texts", "定時關機");
}

QString settingsGroupTitle() {
    return QCoreApplication::translate("Texts", "關機設置");
}

// The third argument is a disambiguation. It makes this a different key from mainWindowTitle's
// identical source, and cliShutdownAt quotes this text by calling this function.
QString modeShutdown() {
    return QCoreApplication::translate("Texts", "定時關機", "check box: the mode");
}

QString modeAlarm() {
    return QCoreApplication::translate("Texts", "音樂鬧鐘");
}

// cliShutdownAt and cliNoWarning insert this text, so its translation also appears in the
// command-line help.
QString warnFiveMinutesBefore() {
    return QCoreApplication::translate("Texts", "關機前五分鐘提示!!");
}

QString remindNotes() {
    return QCoreApplication::translate("Texts", "便箋提示");
}

QString openNotebookHint() {
    return QCoreApplication::translate("Texts", "建立提醒事項清單表...");
}

// The trailing spaces belong to the source and therefore to the key. Trimming them here, in
// playFromList or in the note labels, drops their translations.
QString repeatMusic() {
    return QCoreApplication::translate("Texts", "音樂Repeat  ");
}

QString shuffle() {
    return QCoreApplication::translate("Texts", "隨機播放");
}

QString shuffleHint() {
    // "\r\n" is a line break inside the source, so each translation carries its own breaks.
    return QCoreApplication::translate("Texts",
                                       "音樂隨機播放: \r\n    必須有音樂清單才有作用嘿!!!");
}

QString playFromList() {
    return QCoreApplication::translate("Texts", "音樂清單  ");
}

QString playFromListHint() {
    return QCoreApplication::translate("Texts", "以音樂清單的方式播放音樂...");
}

QString openPlaylistEditorHint() {
    return QCoreApplication::translate("Texts", "建立音樂播放清單...");
}

QString loopTest() {
    return QCoreApplication::translate("Texts", "迴圈測試");
}

QString loadFile() {
    return QCoreApplication::translate("Texts", "讀檔");
}

QString loadFileHint() {
    return QCoreApplication::translate("Texts", "開啟音樂檔...");
}

// start and stop are also inserted into cliDescription, cliShutdownAt, cliAlarmAt and cliCancel,
// so renaming them renames the buttons those texts mention.
QString start() {
    return QCoreApplication::translate("Texts", "開始");
}

QString stop() {
    return QCoreApplication::translate("Texts", "停止");
}

QString openFileTitle() {
    return QCoreApplication::translate("Texts", "開啟舊檔");
}

QString systemMenuMinimise() {
    // "&N" marks the menu entry's mnemonic letter; closeProgram's "&C" below does the same.
    return QCoreApplication::translate("Texts", "最小化(&N)");
}

QString systemMenuClose() {
    return QCoreApplication::translate("Texts", "關閉(&C)");
}

QString show() {
    return QCoreApplication::translate("Texts", "顯示");
}

QString hide() {
    return QCoreApplication::translate("Texts", "隱藏");
}

QString animate() {
    return QCoreApplication::translate("Texts", "動畫");
}

QString shutDownNow() {
    // Same source as countdownPowerNow, which is kept apart by its "countdown button"
    // disambiguation so the button can have a shorter translation.
    return QCoreApplication::translate("Texts", "立即關機");
}

QString leave() {
    return QCoreApplication::translate("Texts", "離開");
}

QString postponeTenMinutes() {
    // postponeTenMinutes and countdownPostpone, like cancelShutdown and countdownCancel, share a
    // source but differ by disambiguation.
    return QCoreApplication::translate("Texts", "延後 10 分鐘");
}

QString cancelShutdown() {
    return QCoreApplication::translate("Texts", "取消關機");
}

QString stopMusic() {
    return QCoreApplication::translate("Texts", "停止音樂");
}

QString tipShutdown() {
    // "tip: the mode" keeps this "關機" apart from shutDownPowerOff's, which carries its own
    // disambiguation.
    return QCoreApplication::translate("Texts", "關機", "tip: the mode");
}

QString tipAlarm() {
    return QCoreApplication::translate("Texts", "鬧鐘");
}

QString tipLeft() {
    // The tip texts' placeholders are filled by the caller with QString::arg; tipAndMore has none.
    return QCoreApplication::translate("Texts", "剩 %1");
}

QString tipSeconds() {
    return QCoreApplication::translate("Texts", "%1 秒");
}

QString tipWaitingFor() {
    return QCoreApplication::translate("Texts", "等待「%1」");
}

QString tipAndMore() {
    return QCoreApplication::translate("Texts", "等");
}

QString tipPlaying() {
    return QCoreApplication::translate("Texts", "播放 %1");
}

QString reallyLeave() {
    return QCoreApplication::translate("Texts", "是否確定離開?");
}

QString closeProgramTitle() {
    return QCoreApplication::translate("Texts", "關閉程式");
}

QString noModeTicked() {
    // These messages have no placeholders and are shown as they are.
    return QCoreApplication::translate("Texts", "定時關機 或 音樂鬧鐘沒有勾選喔");
}

QString noPlaylist() {
    return QCoreApplication::translate("Texts", "沒有音樂清單檔案或者清單檔案錯誤");
}

QString noMusicFileLoadFirst() {
    return QCoreApplication::translate("Texts", "沒有音樂檔喔!!請先讀檔嘿!!");
}

QString noMusicFile() {
    return QCoreApplication::translate("Texts", "沒有音樂檔喔!!");
}

QString noPlayerOpen() {
    return QCoreApplication::translate("Texts", "沒有開啟的播放裝置");
}

QString unknownErrorCode() {
    return QCoreApplication::translate("Texts", "不明的錯誤碼");
}

QString cannotOpenFile() {
    // The caller fills %1 with the file's path.
    return QCoreApplication::translate("Texts", "無法開啟檔案 %1");
}

QString cannotCreateFile() {
    return QCoreApplication::translate("Texts", "無法建立檔案 %1");
}

QString dataFileNotRegular() {
    return QCoreApplication::translate(
        "Texts", "「%1」不是一般的檔案 (而是具名管道、通訊端或裝置), 程式不會開啟它!!");
}

QString dataFileForeignLink() {
    return QCoreApplication::translate(
        "Texts", "「%1」是符號連結, 但它指向的不是你自己的一般檔案, 程式不會寫入它!!");
}

QString alarmFellBackToDefault() {
    // "\r\n\r\n" leaves an empty line between the sentence and the reason that fills %1.
    return QCoreApplication::translate("Texts",
                                       "鬧鐘音樂無法播放, 改為播放預設音樂。\r\n\r\n原因: %1");
}

QString fileNotFound() {
    return QCoreApplication::translate("Texts", "找不到檔案 %1");
}

QString cannotPlayFile() {
    // Two placeholders, so the caller gives both values, usually in one arg call, in the order %1
    // then %2.
    return QCoreApplication::translate("Texts", "無法播放 %1: %2");
}

QString notAMusicFile() {
    return QCoreApplication::translate("Texts", "%1 不是音樂檔, 無法播放 (%2)");
}

QString playerStalled() {
    return QCoreApplication::translate("Texts",
                                       "讀取檔案沒有回應 (檔案所在的磁碟或網路位置停住了)");
}

QString playerStoppedUnexpectedly() {
    return QCoreApplication::translate("Texts", "播放程式意外停止");
}

QString soundOutputFailed() {
    return QCoreApplication::translate("Texts", "音效輸出無法使用 (%1)");
}

QString isAFolder() {
    return QCoreApplication::translate("Texts", "是目錄");
}

QString isNotARegularFile() {
    return QCoreApplication::translate("Texts", "不是一般的檔案");
}

QString playerExitStatus() {
    // The caller fills %1 with the helper's exit status.
    return QCoreApplication::translate("Texts", "結束狀態 %1");
}

QString libmpvCouldNotStart() {
    return QCoreApplication::translate("Texts", "libmpv 無法啟動");
}

QString listEntriesSkipped() {
    return QCoreApplication::translate("Texts", "音樂清單裡有無法播放的音樂, 已經跳過:\r\n%1");
}

QString nothingInListPlays() {
    return QCoreApplication::translate("Texts", "音樂清單裡沒有一首可以播放:\r\n%1");
}

QString soundOutputLost() {
    // Adjacent string literals are joined at compile time, so the key is the whole joined
    // sentence, not each piece.
    return QCoreApplication::translate("Texts",
                                       "音效輸出中斷了 (音效伺服器停止或重新啟動)。程式會一直重試, "
                                       "聲音恢復時音樂會繼續播放。\r\n\r\n詳細: %1");
}

QString musicNeedsLibmpv() {
    // %1 comes before the blank line and %2 after it. A translation may move them, but it must
    // keep both.
    return QCoreApplication::translate(
        "Texts", "播放音樂需要 libmpv2 套件, 請安裝它 (sudo apt install libmpv2)。%1"
                 "\r\n\r\n詳細: %2");
}

QString alarmToneInstead() {
    return QCoreApplication::translate("Texts", "鬧鐘改為播放系統的鬧鐘聲。");
}

QString alarmToneForDefault() {
    return QCoreApplication::translate(
        "Texts", "鬧鐘音樂和預設音樂都無法播放, 改為播放系統的鬧鐘聲。\r\n\r\n原因: %1");
}

QString alarmToneName() {
    return QCoreApplication::translate("Texts", "系統鬧鐘聲");
}

QString noteDueHeader() {
    // Same source as Names::noteDueColumn. This shown header is translated, while the stored
    // column name stays the same in every language; the other two headers work the same way.
    return QCoreApplication::translate("Texts", "日期時間", "grid header");
}

QString noteTitleHeader() {
    return QCoreApplication::translate("Texts", "標題", "grid header");
}

QString noteContentHeader() {
    return QCoreApplication::translate("Texts", "內容", "grid header");
}

QString noteFileMissing() {
    // The caller fills %1 with the path of note.dat.
    return QCoreApplication::translate("Texts", "沒有找到%1");
}

QString noNotes() {
    return QCoreApplication::translate("Texts", "沒有便箋資料喔!!");
}

QString noteEntryTitle() {
    return QCoreApplication::translate("Texts", "輸入便箋");
}

QString noteTitleLabel() {
    return QCoreApplication::translate("Texts", "標題:  ");
}

QString noteDateLabel() {
    return QCoreApplication::translate("Texts", "日期:  ");
}

QString noteTimeLabel() {
    return QCoreApplication::translate("Texts", "時間:  ");
}

QString noteContentLabel() {
    return QCoreApplication::translate("Texts", "內容:  ");
}

QString noteEntrySaveHint() {
    return QCoreApplication::translate("Texts", "存檔離開");
}

QString dueInPast() {
    return QCoreApplication::translate("Texts", "設定的日期時間小於目前時間!!");
}

QString blankTitleOrContent() {
    return QCoreApplication::translate("Texts", "標題與內容不得為空白!!");
}

QString notebookTitle() {
    return QCoreApplication::translate("Texts", "便箋本");
}

QString noteGridHint() {
    return QCoreApplication::translate("Texts", "按下滑鼠右鍵, 可以新增, 刪除, 修改便箋");
}

QString addNoteHint() {
    return QCoreApplication::translate("Texts", "增加一筆便箋");
}

QString deleteNoteHint() {
    return QCoreApplication::translate("Texts", "刪除一筆便箋");
}

QString editNoteHint() {
    return QCoreApplication::translate("Texts", "編輯便箋...");
}

QString clearAll() {
    return QCoreApplication::translate("Texts", "清除所有");
}

QString saveAndLeave() {
    return QCoreApplication::translate("Texts", "儲存離開");
}

QString addNote() {
    return QCoreApplication::translate("Texts", "增加便箋");
}

QString deleteNote() {
    return QCoreApplication::translate("Texts", "刪除便箋");
}

QString editNote() {
    return QCoreApplication::translate("Texts", "編輯便箋");
}

QString reallyDelete() {
    return QCoreApplication::translate("Texts", "確定刪除嗎?");
}

QString reallyDeleteAll() {
    return QCoreApplication::translate("Texts", "你確定要刪除所有記錄嗎?");
}

QString noteRecordsTitle() {
    return QCoreApplication::translate("Texts", "便箋記錄");
}

QString reallyLeaveNotebook() {
    return QCoreApplication::translate("Texts", "確定要離開了嗎?");
}

QString savedNotes() {
    // savedNotes and savedPlaylist each take one value in %1.
    return QCoreApplication::translate("Texts", "便箋本: %1");
}

QString savedPlaylist() {
    return QCoreApplication::translate("Texts", "音樂清單: %1");
}

QString unsavedWasSaved() {
    // The caller fills %1 after the blank line.
    return QCoreApplication::translate(
        "Texts", "程式上次關機或登出前, 自動儲存了還沒有儲存的變更:\r\n\r\n%1");
}

QString unsavedNotSaved() {
    return QCoreApplication::translate("Texts", "關機前無法儲存還沒有儲存的變更!!\r\n\r\n%1");
}

QString reminderTitle() {
    return QCoreApplication::translate("Texts", "提醒事項");
}

QString storeClosed() {
    // The store's messages: the first three take no value, and the rest take the file name or
    // field and, for the last two, a reason in %2.
    return QCoreApplication::translate("Texts", "資料集已經關閉, 不能執行這個動作");
}

QString storeNoCurrentRecord() {
    return QCoreApplication::translate(
        "Texts", "沒有目前的記錄 (已在開頭之前或結尾之後, 或記錄已經刪除), 這個動作需要目前的記錄");
}

QString storeNotEditing() {
    return QCoreApplication::translate("Texts", "資料集不在編輯或新增狀態");
}

QString storeFieldNotFound() {
    return QCoreApplication::translate("Texts", "找不到欄位「%1」");
}

QString storeNotADateTime() {
    return QCoreApplication::translate("Texts", "「%1」不是有效的日期時間");
}

QString storeFileNotFound() {
    return QCoreApplication::translate("Texts", "無法開啟檔案「%1」: 檔案不存在");
}

QString storeFileUnreadable() {
    return QCoreApplication::translate("Texts", "無法開啟檔案「%1」: 它不是可以讀取的便箋本 (%2)");
}

QString storeFileNotSaved() {
    return QCoreApplication::translate("Texts", "無法儲存檔案「%1」 (%2)");
}

QString powerOffFailed() {
    // The reason given by the system fills %1 after the blank line.
    return QCoreApplication::translate(
        "Texts", "無法關機, 電腦沒有關閉!!\r\n定時關機已經停止。\r\n\r\n原因: %1");
}

QString systemSaysCanPowerOff() {
    // The caller fills %1 with the value the system reported.
    return QCoreApplication::translate("Texts", "系統回報 CanPowerOff = %1");
}

QString powerActionFailed() {
    return QCoreApplication::translate("Texts", "無法執行您選擇的動作。\r\n%1");
}

QString powerNeedsPassword() {
    return QCoreApplication::translate("Texts", "關機需要輸入密碼。");
}

QString powerNotAllowed() {
    return QCoreApplication::translate("Texts", "系統不允許這個使用者關機。");
}

QString powerNotSupported() {
    return QCoreApplication::translate("Texts", "這台電腦不能由程式關機。");
}

QString powerNoLoginManager() {
    return QCoreApplication::translate("Texts", "無法連絡系統的登入管理員 (systemd-logind)。");
}

QString powerRefusedBySystem() {
    return QCoreApplication::translate("Texts", "系統拒絕關機。");
}

QString powerBlockedBy() {
    return QCoreApplication::translate("Texts", "下列程式正在阻止關機:");
}

QString powerBlocker() {
    // One line for each blocking program: %1 is put in corner brackets and %2 follows the colon.
    return QCoreApplication::translate("Texts", "「%1」: %2");
}

QString powerDetail() {
    return QCoreApplication::translate("Texts", "詳細資料: %1");
}

QString powerCheckChallenge() {
    // Joined literals make one key, and its "\r\n" breaks the notice into two lines.
    return QCoreApplication::translate(
        "Texts", "注意: 這個使用者關機需要輸入密碼。\r\n到了預定時間會出現要求密碼的視窗; "
                 "沒有人輸入密碼, 電腦就不會關機。");
}

QString powerCheckNo() {
    return QCoreApplication::translate(
        "Texts", "注意: 系統不允許這個使用者關機, 到了預定時間電腦不會關機。");
}

QString powerCheckNa() {
    return QCoreApplication::translate("Texts",
                                       "注意: 這台電腦不能由程式關機, 到了預定時間電腦不會關機。");
}

QString powerCheckUnknown() {
    return QCoreApplication::translate(
        "Texts", "注意: 無法向系統詢問能不能關機, 到了預定時間電腦可能不會關機。");
}

QString powerCheckRuns() {
    // powerCheckRuns has no placeholder.
    return QCoreApplication::translate("Texts", "定時關機仍然開始執行。");
}

QString countdownTitle() {
    return QCoreApplication::translate("Texts", "即將關機");
}

QString countdownSeconds() {
    // The caller fills %1 with the seconds left.
    return QCoreApplication::translate("Texts", "將於 %1 秒後關機");
}

QString countdownWaiting() {
    return QCoreApplication::translate("Texts", "關機正在等待");
}

QString countdownPast() {
    return QCoreApplication::translate("Texts", "預定的關機時間已過");
}

QString countdownSlept() {
    return QCoreApplication::translate("Texts", "預定的關機時間在電腦睡眠時已過");
}

QString countdownCancel() {
    // The countdown buttons use the "countdown button" disambiguation, so they can be given
    // shorter words than the menu texts with the same sources.
    return QCoreApplication::translate("Texts", "取消關機", "countdown button");
}

QString countdownPostpone() {
    return QCoreApplication::translate("Texts", "延後 10 分鐘", "countdown button");
}

QString countdownPowerNow() {
    return QCoreApplication::translate("Texts", "立即關機", "countdown button");
}

QString countdownUnsaved() {
    return QCoreApplication::translate("Texts", "下列變更無法儲存:");
}

QString countdownHeld() {
    return QCoreApplication::translate("Texts", "尚未關機");
}

QString powerOffAnyway() {
    return QCoreApplication::translate("Texts", "仍要關機");
}

QString tipUnsavedChanges() {
    return QCoreApplication::translate("Texts", "無法儲存的變更");
}

QString shutDownTitle() {
    return QCoreApplication::translate("Texts", "關閉電腦");
}

QString shutDownPrompt() {
    return QCoreApplication::translate("Texts", "您要電腦執行什麼動作?");
}

QString shutDownPowerOff() {
    return QCoreApplication::translate("Texts", "關機", "shut-down dialog: the action");
}

QString shutDownReboot() {
    return QCoreApplication::translate("Texts", "重新開機");
}

QString shutDownLogOut() {
    return QCoreApplication::translate("Texts", "登出");
}

QString shutDownCancel() {
    // Same source as cancel and with no disambiguation, so both are one translation entry and
    // always get the same translation.
    return QCoreApplication::translate("Texts", "取消");
}

QString yes() {
    return QCoreApplication::translate("Texts", "是");
}

QString no() {
    return QCoreApplication::translate("Texts", "否");
}

QString questionTitle() {
    return QCoreApplication::translate("Texts", "資訊");
}

QString ok() {
    // ok is inserted into folderStillReading, so the message names the button as the button itself
    // is shown.
    return QCoreApplication::translate("Texts", "確定");
}

QString cancel() {
    return QCoreApplication::translate("Texts", "取消");
}

QString notAnInteger() {
    return QCoreApplication::translate("Texts", "「%1」不是有效的整數");
}

QString listIndexOutOfBounds() {
    // stringAt fills %1 with the index that fell outside the list.
    return QCoreApplication::translate("Texts", "清單索引超出範圍 (%1)");
}

QString unexpectedError() {
    return QCoreApplication::translate("Texts", "未預期的錯誤: %1");
}

QString resourceNotFound() {
    return QCoreApplication::translate("Texts", "找不到資源 %1");
}

QString librarySymbolMissing() {
    return QCoreApplication::translate("Texts", "程式庫裡沒有 %1");
}

QString invalidDateTime() {
    return QCoreApplication::translate("Texts", "無效的日期或時間");
}

QString outOfMemory() {
    return QCoreApplication::translate("Texts", "記憶體不足");
}

QString playlistTitle() {
    return QCoreApplication::translate("Texts", "音樂清單");
}

QString loadFolder() {
    // loadFolder is inserted into nameNotKept.
    return QCoreApplication::translate("Texts", "讀入目錄");
}

QString clearList() {
    return QCoreApplication::translate("Texts", "清除清單");
}

QString add() {
    return QCoreApplication::translate("Texts", "增加");
}

QString remove() {
    return QCoreApplication::translate("Texts", "移除");
}

QString noMusicInFolder() {
    return QCoreApplication::translate("Texts", "目錄沒有音樂檔!!!");
}

QString folderUnreadable() {
    return QCoreApplication::translate("Texts", "無法讀取目錄「%1」: %2");
}

QString folderStillReading() {
    // The two-value arg fills %1 with the literal "%1" and %2 with ok() in one pass, and it does
    // not scan the text it inserts. The result keeps one %1 for the caller's folder. For example,
    // "「%1」…「%2」" becomes "「%1」…「確定」".
    return QCoreApplication::translate("Texts", "目錄「%1」還沒有讀完, 請稍後再按「%2」。")
        .arg(QStringLiteral("%1"), ok());
}

QString namesNotHeld() {
    return QCoreApplication::translate(
        "Texts", "下列檔案的名稱含有分號 (;) 或換行, 音樂清單無法記下, 沒有加入:\n%1");
}

QString filesGone() {
    return QCoreApplication::translate("Texts", "下列檔案已經不在了, 沒有加入:\n%1");
}

QString andMoreFiles() {
    return QCoreApplication::translate("Texts", "... 另外還有 %1 個檔案");
}

QString nameNotKept() {
    // Same approach as folderStillReading: %1 stays for the folder, and %2 becomes the loadFolder
    // text.
    return QCoreApplication::translate(
               "Texts",
               "目錄「%1」裡這個檔案的名稱無法照原樣保留, 沒有加入。請用「%2」加入這個目錄的音樂。")
        .arg(QStringLiteral("%1"), loadFolder());
}

QString warningTitle() {
    return QCoreApplication::translate("Texts", "警告!!!    ");
}

QString fiveMinutesLeft() {
    return QCoreApplication::translate("Texts", "再五分鐘, 就要關機囉^^\"");
}

QString cliDescription() {
    // All three placeholders are filled here with the title and the start and stop texts, so none
    // remains for the caller. Its lines break with "\n", not "\r\n".
    return QCoreApplication::translate(
               "Texts",
               "%1: 在指定的時間關機或播放鬧鐘音樂, 並提醒到期的便箋。\n"
               "不加選項時開啟程式; 程式已經在執行時, 把它的視窗帶到最前面。\n"
               "下面的指令交給執行中的程式 (沒有時先在背景開啟它), 就像在它的視窗裡設定日期時間、"
               "勾選並按下「%2」或「%3」一樣。\n"
               "時間是本地時間: YYYY-MM-DD HH:MM:SS, 或 HH:MM (今天或明天的這個時間)。"
               "時間長度寫成 45m、7h30m 或 90s, 只寫數字是分鐘。\n"
               "結束狀態: 0 成功, 1 程式沒有執行這個指令, 2 值或選項錯誤。")
        .arg(appTitle(), start(), stop());
}

QString cliShutdownAt() {
    // The check box names and the start text are inserted at the moment of the call, so the help
    // quotes the same words as the window.
    return QCoreApplication::translate(
               "Texts", "在這個時間關機: 設定日期與時間, 勾選「%1」與「%2」, 按「%3」。")
        .arg(modeShutdown(), warnFiveMinutesBefore(), start());
}

QString cliShutdownIn() {
    // No placeholder; the text only points to --shutdown-at's help.
    return QCoreApplication::translate("Texts", "過這段時間後關機, 其餘同 --shutdown-at。");
}

QString cliAlarmAt() {
    return QCoreApplication::translate(
               "Texts", "在這個時間播放鬧鐘音樂: 設定日期與時間, 勾選「%1」, 按「%2」。")
        .arg(modeAlarm(), start());
}

QString cliAlarmIn() {
    return QCoreApplication::translate("Texts", "過這段時間後播放鬧鐘音樂, 其餘同 --alarm-at。");
}

QString cliNoWarning() {
    // One value fills %1 with the five-minute check box's text.
    return QCoreApplication::translate("Texts",
                                       "配合 --shutdown-at 或 --shutdown-in: 不勾選「%1」。")
        .arg(warnFiveMinutesBefore());
}

QString cliPostpone() {
    // The two joined literals make one key.
    return QCoreApplication::translate("Texts",
                                       "把執行中的關機或鬧鐘延後這段時間 (整分鐘; "
                                       "目標已過時從現在算起)。沒有排程在執行時結束狀態為 1。");
}

QString cliCancel() {
    // One value fills %1 with the stop button's text.
    return QCoreApplication::translate(
               "Texts", "停止執行中的排程 (按「%1」), 程式正等待對話方塊的回答時也可以。")
        .arg(stop());
}

QString cliStatus() {
    return QCoreApplication::translate("Texts", "顯示排程是否執行, 它的模式、目標與剩餘時間。");
}

QString cliHidden() {
    return QCoreApplication::translate(
        "Texts", "啟動時不顯示視窗, 只在通知區域 (沒有通知區域時縮到最小); 給登入時自動啟動用。");
}

QString cliBadTime() {
    // The caller fills %1 with the value as given.
    return QCoreApplication::translate(
        "Texts", "「%1」不是有效的日期時間, 請寫成 YYYY-MM-DD HH:MM:SS 或 HH:MM");
}

QString cliBadSpan() {
    return QCoreApplication::translate("Texts",
                                       "「%1」不是有效的時間長度, 請寫成例如 45m、7h30m 或 90s");
}

QString cliBadPostpone() {
    return QCoreApplication::translate("Texts",
                                       "「%1」不是有效的延後時間, 請寫成整分鐘, 例如 10m 或 1h30m");
}

QString cliTooLong() {
    // The caller fills %1 with the largest allowed length.
    return QCoreApplication::translate("Texts", "給的值太長 (最多 %1 個字元)");
}

QString cliPastTime() {
    return QCoreApplication::translate("Texts", "「%1」已經過去了");
}

QString cliTooFar() {
    // %1 is the value given and %2 the latest allowed time.
    return QCoreApplication::translate("Texts", "「%1」太遠了, 最晚只能到 %2");
}

QString cliSkippedTime() {
    // %1 is the requested time and %2 the first moment after the skipped stretch.
    return QCoreApplication::translate("Texts",
                                       "%1 在這一天因為調整夏令時間而不存在, 改在其後的第一刻 %2");
}

QString cliOneCommand() {
    return QCoreApplication::translate(
        "Texts", "--shutdown-at, --shutdown-in, --alarm-at, --alarm-in, --postpone, --cancel 與 "
                 "--status 一次只能給一個, 而且只能給一次");
}

QString cliNoWarningAlone() {
    return QCoreApplication::translate("Texts",
                                       "--no-warning 只能配合 --shutdown-at 或 --shutdown-in");
}

QString cliUnexpected() {
    return QCoreApplication::translate("Texts", "多餘的參數: %1");
}

QString cliNotRunning() {
    // With one value, arg replaces every %1, so the finished text has no placeholders left.
    return QCoreApplication::translate("Texts", "%1沒有在執行").arg(appTitle());
}

QString cliNothingToPostpone() {
    return QCoreApplication::translate("Texts", "沒有執行中的排程可以延後");
}

QString cliNoDisplay() {
    return QCoreApplication::translate("Texts", "沒有可以開啟視窗的顯示器, 無法啟動%1")
        .arg(appTitle());
}

QString cliNoWaylandSupport() {
    return QCoreApplication::translate(
               "Texts", "這個桌面只有 Wayland 顯示器, 要在上面開啟%1的視窗需要 qt6-wayland 套件, "
                        "請安裝它 (sudo apt install qt6-wayland)")
        .arg(appTitle());
}

QString cliNoBus() {
    return QCoreApplication::translate("Texts", "沒有工作階段的 D-Bus, 無法與執行中的%1聯絡")
        .arg(appTitle());
}

QString cliNoAnswer() {
    // appTitle fills %1 and a new "%1" takes %2's place, so the caller's single arg fills the
    // reason.
    return QCoreApplication::translate("Texts", "執行中的%1沒有回應: %2")
        .arg(appTitle(), QStringLiteral("%1"));
}

QString cliForeign() {
    // A single-value arg replaces both occurrences of %1 with the title and leaves %2 and %3. The
    // caller fills those next, the lower number first.
    return QCoreApplication::translate(
               "Texts", "工作階段 D-Bus 上%1的名稱被另一個程式佔用 (程序 %2: %3), 無法與%1聯絡")
        .arg(appTitle());
}

QString cliNotStarted() {
    return QCoreApplication::translate("Texts", "無法在背景啟動%1").arg(appTitle());
}

QString cliStartEnded() {
    return QCoreApplication::translate("Texts", "在背景啟動的%1還沒有回應就結束了").arg(appTitle());
}

QString cliStartSilent() {
    // As in cliNoAnswer: the seconds, once %2, become %1 for the caller.
    return QCoreApplication::translate("Texts", "在背景啟動的%1在 %2 秒內沒有回應")
        .arg(appTitle(), QStringLiteral("%1"));
}

QString cliBusy() {
    // cliBusy and cliRefused are complete once the title is inserted.
    return QCoreApplication::translate("Texts", "%1正在等待對話方塊的回答, 什麼都沒有變更")
        .arg(appTitle());
}

QString cliRefused() {
    return QCoreApplication::translate("Texts", "%1沒有執行這個指令, 原因顯示在它的視窗裡")
        .arg(appTitle());
}

QString statusRunning() {
    return QCoreApplication::translate("Texts", "排程: 執行中");
}

QString statusStopped() {
    return QCoreApplication::translate("Texts", "排程: 停止");
}

QString statusMode() {
    // Each status line has one %1 that the caller fills.
    return QCoreApplication::translate("Texts", "模式: %1");
}

QString statusNoMode() {
    return QCoreApplication::translate("Texts", "沒有勾選");
}

QString statusTarget() {
    return QCoreApplication::translate("Texts", "目標: %1");
}

QString statusLeft() {
    return QCoreApplication::translate("Texts", "剩餘: %1");
}

QString statusWaiting() {
    return QCoreApplication::translate("Texts", "等待: %1");
}

} // namespace Texts
