// SDL's browser audio calls these page functions (it resumes the sound at the first touch or key);
// depending on them here keeps them in the page.
mergeInto(LibraryManager.library, {
  zintra_audio_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  zintra_audio_support: function () {},
});
