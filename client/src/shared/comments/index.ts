export { CommentBody } from './components/CommentBody';
export { CommentComposer } from './components/CommentComposer';
export { CommentList } from './components/CommentList';
export { RecordNotesPanel } from './components/RecordNotesPanel';
export { RecordTab } from './components/RecordTab';
