#include "album/music/RecordSoundDlg.h"

#include "album/media/GeneralValues.h"
#include "app/core/Helpers.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "datamodel/DVDProject.h"
#include "app/core/Globals.h"
#include "mediaplatform/audio/SoundRecording.h"
#include "mediaplatform/audio/SoundSource.h"
#include "platform/core/Paths.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

const char kFolderValue[] = "RecordSoundPath";

using qfu::withId;

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool endsWithWav(const QString& name)
{
    return name.right(3).compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0;
}

} // namespace

CRecordSoundDlg::CRecordSoundDlg(CDVDProject& project, QWidget* parent)
    : QDialog(parent)
    , m_project(project)
    , m_recording(std::make_unique<CSoundRecording>())
{
    setWindowTitle(QStringLiteral("Record Sound from Input Source"));
    m_hint = withId(new CBitmapStatic(this), 1453);
    m_hint->setFixedHeight(60);
    m_inputs = withId(new QComboBox(this), 1243);
    m_inputs->setMinimumWidth(300);
    m_volume = withId(new QSlider(Qt::Horizontal, this), 1054);
    m_volume->setRange(0, 100);
    m_output = withId(new QLineEdit(this), 1405);
    m_browse = withId(new QPushButton(QStringLiteral("..."), this), 1412);
    m_browse->setFixedWidth(32);
    m_duration = withId(new QLabel(QStringLiteral("00:00:00.000"), this), 1406);
    auto* durationLabel = withId(new QLabel(QStringLiteral("Duration:"), this), 1409);
    QFont bold = font();
    bold.setBold(true);
    m_duration->setFont(bold);
    durationLabel->setFont(bold);
    m_start = withId(new QPushButton(QStringLiteral("Start Recording"), this), 1410);
    m_stop = withId(new QPushButton(QStringLiteral("Stop Recording"), this), 1411);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    qfu::setControlId(buttons->button(QDialogButtonBox::Ok), 1);
    qfu::setControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRecordSoundDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRecordSoundDlg::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_hint, 0, 0, 1, 4);
    grid->addWidget(withId(new QLabel(QStringLiteral("Recording device:"), this), 1407), 1, 0);
    grid->addWidget(m_inputs, 1, 1, 1, 3);
    grid->addWidget(withId(new QLabel(QStringLiteral("Recording volume:"), this), 1408), 2, 0);
    grid->addWidget(m_volume, 2, 1, 1, 3);
    grid->addWidget(withId(new QLabel(QStringLiteral("Output file:"), this), 1404), 3, 0);
    grid->addWidget(m_output, 3, 1, 1, 2);
    grid->addWidget(m_browse, 3, 3);
    grid->addWidget(durationLabel, 4, 0);
    grid->addWidget(m_duration, 4, 1);
    grid->addWidget(m_start, 5, 1);
    grid->addWidget(m_stop, 5, 2, 1, 2);
    grid->addWidget(buttons, 6, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    m_timer = new QTimer(this);
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &CRecordSoundDlg::OnDurationTimer);
    connect(m_start, &QPushButton::clicked, this, &CRecordSoundDlg::StartRecording);
    connect(m_stop, &QPushButton::clicked, this, &CRecordSoundDlg::StopRecording);
    connect(m_browse, &QPushButton::clicked, this, &CRecordSoundDlg::BrowseOutputFile);
    connect(m_volume, &QSlider::valueChanged, this,
            [this](int v) { m_recording->Source().SetVolume(v * 0.01); });
}

CRecordSoundDlg::~CRecordSoundDlg() = default;

int CRecordSoundDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CRecordSoundDlg::OnInitDialog()
{
    if (m_initDone)
        return TRUE;
    m_initDone = true;
    TranslateDialog(this, IDD);
    if (CSkinMinor* ui = GetUiResources())
        m_hint->SetBitmap(ui->m_hintBitmaps.LoadDialogHintBitmap(6));
    m_inputs->addItems(m_recording->InputNames());
    m_inputs->setCurrentIndex(m_inputs->count() > 0 ? 0 : -1);
    m_volume->setValue(int(std::lround(m_recording->Source().Volume() * 100)));
    QString folder = readGeneral(QString::fromLatin1(kFolderValue));
    if (folder.isEmpty())
        folder = DefaultFolder();
    m_output->setText(FirstFreeName(withSlash(folder)));
    SetRecordingState(false);
    return TRUE;
}

QString CRecordSoundDlg::DefaultFolder() const
{
    return withSlash(m_project.Get_strTempFilePathBase()) + QStringLiteral("Audio/");
}

QString CRecordSoundDlg::FirstFreeName(const QString& folder)
{
    for (int n = 1;; ++n) {
        const QString path = withSlash(folder) + QString::asprintf("record_%05d.wav", n);
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString CRecordSoundDlg::DurationText(qint64 t)
{
    return QString::asprintf("%02d:%02d:%02d.%03d", int(t / 3600000), int(t / 1000 % 3600 / 60),
                             int(t / 1000 % 3600 % 60), int(t % 1000));
}

bool CRecordSoundDlg::IsRecording() const
{
    return m_recording->IsRecording();
}

QString CRecordSoundDlg::NormaliseOutputPath()
{
    const QString text = m_output->text().trimmed();
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    QString folder = slash >= 0 ? text.left(slash + 1) : QString();
    QString name = slash >= 0 ? text.mid(slash + 1) : text;
    if (folder.isEmpty())
        folder = DefaultFolder();
    folder = CDVDProject::FilterPathIllegalChar(folder);
    QDir().mkpath(folder);
    QString path;
    if (!name.isEmpty()) {
        if (!endsWithWav(name))
            name += QStringLiteral(".wav");
        path = withSlash(folder) + CDVDProject::FilterFileNameIllegalChar(name);
    } else {
        path = FirstFreeName(folder);
    }
    m_output->setText(path);
    return path;
}

void CRecordSoundDlg::StartRecording()
{
    QString path = NormaliseOutputPath();
    if (QFileInfo(path).isDir()) {
        // No file can take a folder's place: recording first would lose the
        // whole take at the stop.
        qfu::Prompts().MessageBox(this, FormatText(LoadLangString(IDS_RECORDING_NOT_STARTED),
                                                   qUtf8Printable(LookupDictionary(QStringLiteral("a folder has that name")))),
                                  windowTitle(), MB_OK | MB_ICONEXCLAMATION);
        m_output->setFocus();
        return;
    }
    if (QFileInfo::exists(path)) {
        const int answer =
            qfu::Prompts().MessageBox(this, FormatText(LoadLangString(IDS_OVERWRITE_FILE_FORMAT), qUtf8Printable(path)),
                                      GetProductTitle(), MB_YESNO | MB_ICONQUESTION);
        if (answer == IDNO) {
            path = FirstFreeName(QFileInfo(path).path());
            m_output->setText(path);
        }
    }
    if (!m_recording->Start(path, std::max(0, m_inputs->currentIndex()))) {
        qfu::Prompts().MessageBox(this, FormatText(LoadLangString(IDS_RECORDING_NOT_STARTED),
                                                   qUtf8Printable(LookupDictionary(m_recording->ErrorText()))),
                                  windowTitle(), MB_OK | MB_ICONEXCLAMATION);
        SetRecordingState(false);
        return;
    }
    SetRecordingState(true);
    m_duration->setText(DurationText(0));
    m_timer->start();
}

void CRecordSoundDlg::StopRecording()
{
    m_timer->stop();
    if (!m_recording->IsRecording())
        return;
    const QString path = m_output->text();
    const bool ok = m_recording->Stop();
    SetRecordingState(false);
    if (!ok) {
        qfu::Prompts().MessageBox(this, FormatText(LoadLangString(IDS_RECORDING_FAILED),
                                                   qUtf8Printable(LookupDictionary(m_recording->ErrorText()))),
                                  windowTitle(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_last = path;
    if (m_recorded.isEmpty() || m_recorded.last().compare(path, Qt::CaseInsensitive) != 0)
        m_recorded << path;
}

void CRecordSoundDlg::BrowseOutputFile()
{
    const QString path = NormaliseOutputPath();
    qfu::FileDialogRequest request;
    request.folder = QFileInfo(path).path();
    request.fileName = QFileInfo(path).fileName();
    request.filters = qfu::ParseFileFilters(QStringLiteral("Microsoft Wave File(*.wav)|*.wav||"));
    request.defaultSuffix = QStringLiteral("wav");
    request.confirmOverwrite = false; // Start asks
    const qfu::FileDialogAnswer answer = qfu::Prompts().SaveFile(this, request);
    if (!answer.accepted || answer.files.isEmpty() || answer.files.first().isEmpty())
        return;
    QString chosen = answer.files.first();
    if (!endsWithWav(chosen))
        chosen += QStringLiteral(".wav");
    m_output->setText(chosen);
}

void CRecordSoundDlg::OnDurationTimer()
{
    m_duration->setText(DurationText(m_recording->ElapsedMs()));
}

void CRecordSoundDlg::SetRecordingState(bool recording)
{
    m_inputs->setEnabled(!recording);
    m_start->setEnabled(!recording);
    m_output->setEnabled(!recording);
    m_browse->setEnabled(!recording);
    m_stop->setEnabled(recording);
}

void CRecordSoundDlg::SaveFolderAndStop()
{
    const QString text = m_output->text();
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        writeGeneral(QString::fromLatin1(kFolderValue), text.left(slash + 1));
    if (m_recording->IsRecording())
        StopRecording();
}

void CRecordSoundDlg::accept()
{
    SaveFolderAndStop();
    QDialog::accept();
}

void CRecordSoundDlg::reject()
{
    SaveFolderAndStop();
    QDialog::reject();
}
